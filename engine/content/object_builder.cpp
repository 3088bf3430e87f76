/*
 * Builds scene objects from parsed JSON in two passes. build walks a node top down: it sorts the
 * keys into slots, creates the object or copies a template, applies the object's own keys, then
 * adds components and children. Field values go through setField and setValue, which writes
 * straight to memory or through the type's text parser. References to objects may point at
 * something not built yet, so they collect in refs_, and resolve must be called once the tree
 * stands. A bad value ends the build with a ContentError that carries the file and the JSON path.
 */
#include "engine/content/internal/object_builder.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/content/json_reading.h"
#include "engine/content/json_template.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/type_desc_of.h"
#include "engine/core/type_registry.h"
#include "engine/core/value_text.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {

using nlohmann::json;

namespace {

// Object messages call a boolean "a boolean", not "true or false".
std::string kindOf(const json& v) { return JsonReading::describe(v, "a boolean"); }

// Cuts long JSON so that a message stays readable: 60 bytes pass whole, while 61 become the first
// 57 plus three dots, again 60.
std::string quoted(const json& v) {
  std::string s = v.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// The text form of a JSON scalar that the type's parser reads.
std::string scalarText(const json& v) {
  // The string's own characters, since dump would wrap them in quotes and escape them, and the
  // type's parser would take those as part of the value.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  return v.dump();
}

// A number the text route reads back as the very same double: a JSON
// number's text is written so that it reads back exactly, except where the
// reading refuses it (too small to be a normal double).
bool readsBackExactly(const json& v) {
  // Zero passes although it is below the limit. A value such as 1e-305 does not, so the text route
  // decides what becomes of it.
  const double d = v.get<double>();
  return d == 0 || std::abs(d) >= 1e-300;
}

// Sets a float, a double or a bool straight from the JSON value, as its text
// would have set it; false where only the text route says what is wrong.
bool setScalarDirectly(const TypeDesc& type, void* address, const json& value) {
  // setValue has already checked the JSON kind against the type, so get cannot throw here.
  if (type.kind == ValueKind::Bool) {
    *static_cast<bool*>(address) = value.get<bool>();
    return true;
  }
  // Whole numbers, strings and enum names leave here for the text route, which knows their ranges
  // and names.
  if (type.kind != ValueKind::Float || !readsBackExactly(value)) return false;
  const double d = value.get<double>();
  if (type.name == "double") {
    *static_cast<double*>(address) = d;
    return true;
  }
  // A double beyond the float range, such as 1e39, is turned away before the cast, which has no
  // defined result for it.
  if (type.name != "float" || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  *static_cast<float*>(address) = static_cast<float>(d);
  return true;
}

// The same for a vector of numbers already checked to fit floats.
bool setVectorDirectly(const TypeDesc& type, void* address, const json& value) {
  // Every number is looked at before anything is written, so a false return leaves the target
  // untouched for the text route.
  for (const json& n : value)
    if (!readsBackExactly(n)) return false;
  const auto at = [&value](size_t i) { return static_cast<float>(value[i].get<double>()); };
  if (type.name == "Vec3" && value.size() == 3) {
    *static_cast<Vec3*>(address) = Vec3{at(0), at(1), at(2)};
  } else if (type.name == "Vec2" && value.size() == 2) {
    *static_cast<Vec2*>(address) = Vec2{at(0), at(1)};
  } else if (type.name == "Quat" && value.size() == 4) {
    *static_cast<Quat*>(address) = Quat{at(0), at(1), at(2), at(3)};
  } else {
    // A wrong count, such as two numbers for a Vec3, ends here too; setValue then words the
    // message if the text parser refuses it as well.
    return false;
  }
  return true;
}

}  // namespace

// Where each key of an object's JSON goes, taken in one pass over its keys:
// most objects are copies built at a run's start, and looking each key up
// on its own cost more than building the object.
const json** ObjectBuilder::ObjectKeys::slot(std::string_view key) {
  // The length picks the case first, so a key is compared with four names at most and an unknown
  // one often with none. A new key needs a member, a case for its length here, and a mention in
  // the message in buildAt.
  switch (key.size()) {
    case 3: return key == "tag" ? &tag : nullptr;
    case 4: return key == "name" ? &name : nullptr;
    case 5: return key == "layer" ? &layer : key == "scale" ? &scale : nullptr;
    case 6: return key == "active" ? &active : nullptr;
    case 8:
      return key == "position"   ? &position
             : key == "rotation" ? &rotation
             : key == "children" ? &children
             : key == "template" ? &templateName
                                 : nullptr;
    case 10: return key == "components" ? &components : nullptr;
    default: return nullptr;
  }
}

// The library and the scene are held by reference and must outlive the builder; the file name is
// used for messages.
ObjectBuilder::ObjectBuilder(const ContentLibrary& library, Scene& scene, std::string file)
    : library_(library), scene_(scene), file_(std::move(file)) {}

// Climbs to the root and appends one step on the way back: root "/templates/Coin", key
// "components", index 0 gives "/templates/Coin/components/0". A Place points at its parent and
// views its key without owning either, so it must not be kept after the call that made it.
std::string ObjectBuilder::Place::text() const {
  if (root) return *root;
  return parent->text() + (isIndex ? "/" + std::to_string(index) : ContentError::step(key));
}

void ObjectBuilder::fail(const std::string& place, const std::string& expected) const {
  throw ContentError(file_, place.empty() ? "/" : place, expected);
}

void ObjectBuilder::fail(const Place& place, const std::string& expected) const { fail(place.text(), expected); }

SceneObject* ObjectBuilder::build(const json& node, const std::string& place, SceneObject* parent,
                                  const std::string* defaultName) {
  return buildAt(node, Place(place), parent, defaultName);
}

// Recursive through children. The slots point into `node`, which therefore has to stay unchanged
// until the object is done.
SceneObject* ObjectBuilder::buildAt(const json& node, const Place& place, SceneObject* parent,
                                    const std::string* defaultName) {
  if (!node.is_object()) fail(place, std::string("expected an object, found ") + kindOf(node));
  ObjectKeys keys;
  for (const auto& [key, value] : node.items()) {
    const json** slot = keys.slot(key);
    if (!slot)
      fail(Place(place, key), "unknown key \"" + key +
                                  "\" (an object has name, tag, layer, active, position, "
                                  "rotation, scale, components, children or template)");
    *slot = &value;
  }

  SceneObject* o = nullptr;
  if (const json* t = keys.templateName) {
    if (!t->is_string()) fail(Place(place, "template"), "expected the name of a template");
    const Template* tmpl = library_.findTemplate(t->get_ref<const std::string&>());
    if (!tmpl) fail(Place(place, "template"), "no template named \"" + t->get<std::string>() + "\"");
    // Must come before instantiate. If A holds a copy of B and B a copy of A, A is still marked as
    // building when its name turns up the second time, and the recursion stops here.
    if (auto* own = dynamic_cast<const JsonTemplate*>(tmpl); own && own->isBuilding())
      fail(Place(place, "template"), "the template \"" + t->get<std::string>() + "\" would hold a copy of itself");
    // The copy comes back with its inner references already set against its own root, by a builder
    // of its own; refs_ here holds just what this JSON adds.
    o = tmpl->instantiate(scene_, parent);
    // A template made from another one is named after itself, not after the
    // one it copies, or paths through its copies would use the wrong name.
    if (defaultName && !keys.name) o->setName(*defaultName);
  } else {
    std::string name;
    if (const json* n = keys.name) {
      if (!n->is_string()) fail(Place(place, "name"), "expected a string");
      name = n->get<std::string>();
    } else if (defaultName) {
      name = *defaultName;
    } else {
      fail(place, "expected a \"name\"");
    }
    o = scene_.createObject(name, parent);
  }
  // Runs after the copy is made, so keys given beside "template" override what the template set,
  // and keys left out keep the template's values.
  applyObjectKeys(*o, keys, place);

  if (const json* cs = keys.components) {
    const Place components(place, "components");
    if (!cs->is_array()) fail(components, "expected an array of components");
    // For a template copy these components are added to the ones it already has.
    for (size_t i = 0; i < cs->size(); ++i) buildComponent(*o, (*cs)[i], Place(components, i));
  }
  if (const json* ch = keys.children) {
    const Place children(place, "children");
    if (!ch->is_array()) fail(children, "expected an array of objects");
    // No default name is passed down: a child without a "name" is an error unless it copies a
    // template, whose name it then keeps.
    for (size_t i = 0; i < ch->size(); ++i) buildAt((*ch)[i], Place(children, i), o, nullptr);
  }
  return o;
}

void ObjectBuilder::applyObjectKeys(SceneObject& o, const ObjectKeys& keys, const Place& place) {
  // A fresh object already has this name; for a template copy this is where the name is checked
  // and set.
  if (const json* n = keys.name) {
    if (!n->is_string()) fail(Place(place, "name"), "expected a string");
    o.setName(n->get<std::string>());
  }
  if (const json* t = keys.tag) {
    if (!t->is_string()) fail(Place(place, "tag"), "expected a string");
    o.setTag(t->get<std::string>());
  }
  if (const json* l = keys.layer) {
    // Stays -1 for whatever is not understood: a negative number, a fraction, even 8.0, which JSON
    // reads as a floating value. All of them meet the one message below.
    int layer = -1;
    // Compared as the 64-bit number it is: taken as an int, 2^32 + 8 would
    // quietly become layer 8.
    if (l->is_number_unsigned() && l->get<uint64_t>() < static_cast<uint64_t>(Layers::kCount))
      layer = static_cast<int>(l->get<uint64_t>());
    if (l->is_string()) layer = Layers::nameToLayer(l->get<std::string>());
    if (layer < 0 || layer >= Layers::kCount)
      fail(Place(place, "layer"), "expected a layer name from layers.json or a number 0 to 31, found " + quoted(*l));
    o.setLayer(layer);
  }
  // Goes through setValue to share its checks and messages; the local Vec3 is safe to use as a
  // target because a vector never leaves a pending reference behind.
  auto vec = [&](const json* v, const char* key, auto set) {
    if (!v) return;
    Vec3 value{};
    setValue(typeDescOf<Vec3>(), &value, *v, Place(place, key));
    set(value);
  };
  vec(keys.position, "position", [&](Vec3 v) { o.transform().setLocalPosition(v); });
  // Three Euler angles, unlike a Quat field, which takes four numbers.
  vec(keys.rotation, "rotation", [&](Vec3 v) { o.transform().setLocalEulerAngles(v); });
  vec(keys.scale, "scale", [&](Vec3 v) { o.transform().setLocalScale(v); });
  if (const json* a = keys.active) {
    if (!a->is_boolean()) fail(Place(place, "active"), "expected true or false");
    o.setActive(a->get<bool>());
  }
}

void ObjectBuilder::buildComponent(SceneObject& o, const json& node, const Place& place) {
  if (!node.is_object()) fail(place, std::string("expected a component object, found ") + kindOf(node));
  auto typeKey = node.find("type");
  if (typeKey == node.end() || !typeKey->is_string()) fail(place, "expected \"type\": the component's class");
  const std::string& typeName = typeKey->get_ref<const std::string&>();
  const TypeInfo* info = TypeRegistry::global().find(typeName);
  // The registry can also return types that are not components or that have no way to be created,
  // so finding the name is not enough.
  if (!info || !info->isComponent || !info->create)
    fail(Place(place, "type"), "no component class named \"" + typeName + "\"");

  Component* c = o.addComponent(info->create(), info->hooks);
  // Field addresses are worked out from this pointer, not from the Component pointer, which may
  // differ from it.
  void* owner = info->fromComponent(c);
  // The JSON object hands out its keys in sorted order, not file order. For a field given both
  // directly and under "fields", the later one wins: a direct "speed" beats "fields", a direct
  // "armor" loses to it.
  for (const auto& [key, value] : node.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (!value.is_boolean()) fail(Place(place, "enabled"), "expected true or false");
      c->setEnabled(value.get<bool>());
      continue;
    }
    if (key == "fields") {
      // Fields whose names the component's own keys already take ("type").
      const Place fields(place, "fields");
      if (!value.is_object()) fail(fields, "expected {FIELD: value, ...}");
      for (const auto& [name, v] : value.items()) setNamedField(*info, owner, name, v, fields);
      continue;
    }
    setNamedField(*info, owner, key, value, place);
  }
}

void ObjectBuilder::setNamedField(const TypeInfo& info, void* owner, const std::string& key, const json& value,
                                  const Place& place) {
  // setField has to get this pointer as the lookup leaves it, not `owner`.
  void* fieldOwner = owner;
  const FieldInfo* f = info.field(key, fieldOwner);
  const Place at(place, key);
  if (!f) fail(at, info.name + " has no field \"" + key + "\"");
  setField(*f, fieldOwner, value, at);
}

void ObjectBuilder::setField(const FieldInfo& f, void* owner, const json& value, const Place& place) {
  // A field with an address is written in place; one without is a property, read and written
  // through its get and set.
  if (f.address) {
    setValue(*f.type, f.address(owner), value, place);
    return;
  }
  if (!f.set) fail(place, "the field " + f.name + " cannot be set");
  if (f.type->kind == ValueKind::ObjectRef || f.type->kind == ValueKind::ComponentRef)
    fail(place, "the property " + f.name + " cannot hold a reference");
  // Starts from the current value, so a record that names some of its fields keeps the rest. The
  // setter runs once, after the whole value has proved right.
  std::shared_ptr<void> tmp = f.type->make();
  f.get(owner, tmp.get());
  const size_t refsBefore = refs_.size();
  setValue(*f.type, tmp.get(), value, place);
  // A reference inside the value (a record's or an array's) would be set
  // later, into this copy, long gone by then.
  if (refs_.size() != refsBefore) fail(place, "the property " + f.name + " cannot hold a reference");
  f.set(owner, tmp.get());
}

// Checks the JSON kind first. Cases that return have done the whole job; those that break share
// the scalar step at the end.
void ObjectBuilder::setValue(const TypeDesc& type, void* address, const json& value, const Place& place) {
  std::string why;
  switch (type.kind) {
    case ValueKind::Bool:
      if (!value.is_boolean()) fail(place, std::string("expected true or false, found ") + kindOf(value));
      break;
    case ValueKind::Int:
      // 3.0 is refused, being a floating value in JSON; whether a whole number fits the type is
      // left to the text parser.
      if (!value.is_number_integer())
        fail(place, std::string("expected a whole number, found ") + kindOf(value) + " " + quoted(value));
      break;
    case ValueKind::Float:
      if (!value.is_number()) fail(place, std::string("expected a number, found ") + kindOf(value));
      break;
    case ValueKind::Text:
      if (!value.is_string()) fail(place, std::string("expected a string, found ") + kindOf(value));
      break;
    case ValueKind::Enum:
      if (!value.is_string() && !value.is_number_integer())
        fail(place, std::string("expected a name, found ") + kindOf(value));
      break;
    case ValueKind::Vector: {
      if (!value.is_array()) fail(place, "expected an array of numbers like [0, 1, 2]");
      std::string text;
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) fail(Place(place, i), "expected a number");
        // Checked per element so that the message names the index: in [0, 1e39, 2] the place ends
        // in /1.
        if (std::abs(value[i].get<double>()) > static_cast<double>(std::numeric_limits<float>::max()))
          fail(Place(place, i), "expected a number that fits a float, found " + value[i].dump());
      }
      if (setVectorDirectly(type, address, value)) return;
      for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + value[i].dump();
      if (!type.fromText(address, text, why))
        fail(place, "expected " +
                        std::string(type.name == "Vec2"   ? "2"
                                    : type.name == "Quat" ? "4"
                                                          : "3") +
                        " numbers, found " + quoted(value));
      return;
    }
    case ValueKind::Record: {
      const TypeInfo* info = type.info ? type.info() : nullptr;
      if (!value.is_object() || !info) fail(place, "expected an object of fields");
      for (const auto& [key, v] : value.items()) {
        void* owner = address;
        const FieldInfo* f = info->field(key, owner);
        const Place at(place, key);
        if (!f) fail(at, info->name + " has no field \"" + key + "\"");
        setField(*f, owner, v, at);
      }
      return;
    }
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
      if (value.is_null()) {
        type.setObject(address, nullptr);
        return;
      }
      if (!value.is_string()) fail(place, "expected the path of an object, or null");
      // The address is kept until resolve, so the memory it points to must not move before then.
      // The place is written out now because its chain lives on the stack.
      refs_.push_back({&type, address, value.get<std::string>(), place.text()});
      return;
    case ValueKind::TemplateRef: {
      if (value.is_null()) {
        type.setTemplate(address, nullptr);
        return;
      }
      if (!value.is_string()) fail(place, "expected the name of a template, or null");
      // Set at once, unlike an object reference, since the template comes from the library and not
      // from the scene being built.
      const Template* t = library_.findTemplate(value.get<std::string>());
      if (!t) fail(place, "no template named \"" + value.get<std::string>() + "\"");
      type.setTemplate(address, t);
      return;
    }
    case ValueKind::Array: {
      if (!value.is_array()) fail(place, std::string("expected an array, found ") + kindOf(value));
      // Sized in full before any element is set: growing it later could move elements whose
      // addresses already wait in refs_. When the resize is refused, the message gives the size
      // the array has.
      if (!type.resize(address, value.size()))
        fail(place,
             "expected " + std::to_string(type.size(address)) + " elements, found " + std::to_string(value.size()));
      for (size_t i = 0; i < value.size(); ++i) setValue(*type.element, type.at(address, i), value[i], Place(place, i));
      return;
    }
  }
  if (setScalarDirectly(type, address, value)) return;
  if (!type.fromText(address, scalarText(value), why)) fail(place, why);
}

void ObjectBuilder::resolve(SceneObject* base) {
  for (const PendingRef& r : refs_) {
    SceneObject* target = nullptr;
    // "." means the template's root itself; other paths are looked up below it, so a template
    // cannot refer to an object outside its copy.
    if (base) target = r.path == "." ? base : base->findChild(r.path);
    else target = scene_.findPath(r.path);
    if (!target) fail(r.place, "no object at \"" + r.path + "\"" + (base ? " inside the template" : " in the scene"));
    // False means the object exists but does not fit the reference, as when it lacks the component
    // the field asks for.
    if (!r.type->setObject(r.address, target)) {
      const TypeInfo* info = r.type->info ? r.type->info() : nullptr;
      fail(r.place, "the object \"" + r.path + "\" has no " + (info ? info->name : std::string("such component")));
    }
  }
  // Emptied so that another resolve on this builder sets just the references met since.
  refs_.clear();
}

}  // namespace engine
