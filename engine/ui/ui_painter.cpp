#include "engine/ui/internal/ui_painter.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#ifndef __EMSCRIPTEN__
#include <epoxy/gl.h>
#endif

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/internal/ui_layout.h"

namespace engine {

namespace {

// Text is drawn from the smallest of these at or above its size; scaling a
// glyph down by up to half keeps it crisp.
constexpr float kRegularSizes[] = {20.0f, 40.0f, 80.0f};
constexpr float kBoldSizes[] = {20.0f, 40.0f, 80.0f};

// Keeps the points p with dot(n, p) <= c.
struct HalfPlane {
  ImVec2 n;
  float c;
};

// A convex part of the shown region of a partly filled image.
struct FillPiece {
  std::array<HalfPlane, 2> planes;
  int count = 0;
};

// The backend's font texture would be the atlas widened to white RGBA
// texels whose alpha is the glyphs' coverage: four bytes a texel, in memory
// and on the GPU, where one carries the picture. It is handed a single
// stand-in texel to make its objects with, and the texture is then given the
// coverage alone, read back through a swizzle as (1, 1, 1, coverage): a
// quarter of the memory, the same sampled values, and no 8 MB copy made at
// all. The atlas's pixels and the font files it was built from are freed
// after; the glyphs it holds stay. WebGL 2 has no swizzle, so the browser
// keeps the backend's own texture.
bool makeDeviceObjects(ImFontAtlas& atlas) {
#ifndef __EMSCRIPTEN__
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  static unsigned int standIn = 0xffffffffu;
  atlas.TexPixelsRGBA32 = &standIn;  // not the atlas's to free: taken back below
  atlas.TexWidth = atlas.TexHeight = 1;
  const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
  atlas.TexPixelsRGBA32 = nullptr;
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  if (made && coverage && atlas.TexID) {
    GLint bound = 0, alignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }
#else
  const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
#endif
  atlas.ClearTexData();
  atlas.ClearInputData();
  return made;
}

ImVec2 top(const UiRect& r, float screenHeight) { return {r.xMin, screenHeight - r.yMax}; }
ImVec2 bottom(const UiRect& r, float screenHeight) { return {r.xMax, screenHeight - r.yMin}; }

ImU32 lerpColor(ImU32 a, ImU32 b, float t) {
  ImU32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float x = static_cast<float>((a >> shift) & 0xff), y = static_cast<float>((b >> shift) & 0xff);
    out |= static_cast<ImU32>(std::lround(x + (y - x) * t)) << shift;
  }
  return out;
}

ImDrawVert lerpVertex(const ImDrawVert& a, const ImDrawVert& b, float t) {
  ImDrawVert v;
  v.pos = {a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t};
  v.uv = {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t};
  v.col = lerpColor(a.col, b.col, t);
  return v;
}

// A polygon of at most a triangle cut by a few half-planes.
struct ClipPolygon {
  std::array<ImDrawVert, 12> v;
  int n = 0;

  void cut(const HalfPlane& h) {
    ClipPolygon out;
    for (int i = 0; i < n; ++i) {
      const ImDrawVert& a = v[i];
      const ImDrawVert& b = v[(i + 1) % n];
      const float da = h.n.x * a.pos.x + h.n.y * a.pos.y - h.c;
      const float db = h.n.x * b.pos.x + h.n.y * b.pos.y - h.c;
      if (da <= 0) out.v[out.n++] = a;
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.v[out.n++] = lerpVertex(a, b, da / (da - db));
    }
    *this = out;
  }
};

// The direction at `angle` radians clockwise from straight up, y down.
ImVec2 clockDirection(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// The sector from angle a to angle b (clockwise, at most half a turn) about c.
FillPiece sector(ImVec2 c, float a, float b) {
  const ImVec2 da = clockDirection(a), db = clockDirection(b);
  const ImVec2 na{da.y, -da.x}, nb{-db.y, db.x};
  FillPiece p;
  p.planes = {HalfPlane{na, na.x * c.x + na.y * c.y}, HalfPlane{nb, nb.x * c.x + nb.y * c.y}};
  p.count = 2;
  return p;
}

// The parts of `box` (ImGui coordinates) that a fill of `amount` shows.
int fillPieces(const Image& image, float amount, ImVec2 lo, ImVec2 hi, std::array<FillPiece, 2>& out) {
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      out[0].planes[0] = {{1.0f, 0.0f}, lo.x + amount * (hi.x - lo.x)};
      out[0].count = 1;
      return 1;
    case FillMethod::Vertical:  // from the bottom, which is ImGui's larger y
      out[0].planes[0] = {{0.0f, -1.0f}, -(hi.y - amount * (hi.y - lo.y))};
      out[0].count = 1;
      return 1;
    case FillMethod::Radial360: {
      const ImVec2 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
      const float span = amount * 2.0f * std::numbers::pi_v<float>;
      const float start = image.fillClockwise ? 0.0f : -span;
      const float half = std::numbers::pi_v<float>;
      if (span <= half) {
        out[0] = sector(c, start, start + span);
        return 1;
      }
      out[0] = sector(c, start, start + half);
      out[1] = sector(c, start + half, start + span);
      return 2;
    }
  }
  return 0;
}

// Copies the triangles of `from` into `to`, keeping only what lies in the pieces.
void clipInto(ImDrawList& to, const ImDrawList& from, const std::array<FillPiece, 2>& pieces, int count) {
  for (int t = 0; t + 2 < from.IdxBuffer.Size; t += 3) {
    for (int p = 0; p < count; ++p) {
      ClipPolygon poly;
      for (int k = 0; k < 3; ++k) poly.v[poly.n++] = from.VtxBuffer[from.IdxBuffer[t + k]];
      for (int h = 0; h < pieces[p].count && poly.n >= 3; ++h) poly.cut(pieces[p].planes[h]);
      if (poly.n < 3) continue;
      to.PrimReserve((poly.n - 2) * 3, poly.n);
      const ImDrawIdx base = static_cast<ImDrawIdx>(to._VtxCurrentIdx);
      for (int k = 0; k < poly.n; ++k) to.PrimWriteVtx(poly.v[k].pos, poly.v[k].uv, poly.v[k].col);
      for (int k = 1; k + 1 < poly.n; ++k) {
        to.PrimWriteIdx(base);
        to.PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
        to.PrimWriteIdx(static_cast<ImDrawIdx>(base + k + 1));
      }
    }
  }
}

// The largest rect of the sprite's aspect centred in `r`.
UiRect fitAspect(const UiRect& r, float aspect) {
  if (aspect <= 0.0f || r.height() <= 0.0f) return r;
  const float w = std::min(r.width(), r.height() * aspect);
  const float h = w / aspect;
  const Vec2 c = r.center();
  return {c.x - w * 0.5f, c.y - h * 0.5f, c.x + w * 0.5f, c.y + h * 0.5f};
}

}  // namespace

std::unique_ptr<UiPainter> UiPainter::create(const UiGraphics& graphics, std::string* why) {
  std::unique_ptr<UiPainter> painter(new UiPainter);
  if (!painter->setUp(graphics, why)) return nullptr;
  return painter;
}

bool UiPainter::setUp(const UiGraphics& graphics, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  for (const std::filesystem::path& file : {graphics.regularFont, graphics.boldFont}) {
    if (file.empty()) return fail("the DejaVu Sans fonts were not found (fonts-dejavu-core)");
    if (!std::filesystem::is_regular_file(file)) return fail("the font " + file.string() + " is missing");
  }
  const std::string regularFont = graphics.regularFont.string(), boldFont = graphics.boldFont.string();

  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.LogFilename = nullptr;

  // The game's texts are English and Vietnamese, with a few typographic signs.
  ImVector<ImWchar> ranges;
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesVietnamese());
  builder.AddText("…–—•×€");
  builder.BuildRanges(&ranges);
  auto add = [&](const char* file, float size, std::vector<ImFont*>& into) {
    ImFontConfig config;
    config.OversampleH = size < 30.0f ? 2 : 1;
    config.OversampleV = 1;
    if (ImFont* f = io.Fonts->AddFontFromFileTTF(file, size, &config, ranges.Data)) into.push_back(f);
  };
  for (float size : kRegularSizes) add(regularFont.c_str(), size, regular_);
  for (float size : kBoldSizes) add(boldFont.c_str(), size, bold_);
  if (regular_.size() != std::size(kRegularSizes) || bold_.size() != std::size(kBoldSizes) || !io.Fonts->Build())
    return fail("the DejaVu fonts could not be loaded into the atlas");

  if (!ImGui_ImplOpenGL3_Init(graphics.shaderVersion.c_str())) return fail("the ImGui OpenGL3 backend could not start");
  backend_ = true;
  // Made now rather than at the first frame, so that the font texture is
  // the one made here (the backend makes its objects only once).
  if (!makeDeviceObjects(*io.Fonts)) return fail("the ImGui OpenGL3 backend could not make its shaders and textures");
  return true;
}

UiPainter::~UiPainter() {
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  scratch_.reset();
  if (backend_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void UiPainter::begin(int width, int height) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;  // ImGui only animates its own widgets, which the game does not use
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  list_ = ImGui::GetBackgroundDrawList();
  if (!scratch_) scratch_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  screenHeight_ = static_cast<float>(height);
}

void UiPainter::end() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  list_ = nullptr;
}

void UiPainter::drawObject(const SceneObject& o, const UiPlace& place, const SpriteLibrary& sprites) {
  Color tint = Color::white();
  if (const Button* b = o.getComponent<Button>(); b && b->enabled()) tint = b->tint();
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* panel = dynamic_cast<const Panel*>(c.get())) drawPanel(*panel, place, tint);
    else if (auto* image = dynamic_cast<const Image*>(c.get())) drawImage(*image, place, tint, sprites);
    else if (auto* label = dynamic_cast<const Label*>(c.get())) drawLabel(*label, place);
    else if (auto* bar = dynamic_cast<const ScrollBar*>(c.get())) drawScrollBar(*bar, place);
  }
}

void UiPainter::drawPanel(const Panel& p, const UiPlace& place, Color tint) {
  list_->AddRectFilled(top(place.rect, screenHeight_), bottom(place.rect, screenHeight_), (p.color * tint).packed(),
                       p.cornerRadius * place.pixelsPerUnit);
}

void UiPainter::drawImage(const Image& image, const UiPlace& place, Color tint, const SpriteLibrary& sprites) {
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const Sprite* sprite = image.sprite.empty() ? nullptr : sprites.find(image.sprite);
  if (!image.sprite.empty() && !sprite && std::find(missing_.begin(), missing_.end(), image.sprite) == missing_.end()) {
    missing_.push_back(image.sprite);
    Debug::log("image " + image.object().path() + ": there is no sprite \"" + image.sprite +
               "\"; drawn as a plain rect");
  }
  const UiRect box = sprite && image.preserveAspect ? fitAspect(place.rect, sprite->aspect) : place.rect;
  const Color color = image.color * tint;

  ImDrawList* target = list_;
  if (amount < 1.0f) {
    // Drawn aside, then cut to the filled part triangle by triangle, so that
    // any sprite fills the same way a plain rect does.
    target = scratch_.get();
    target->_ResetForNewFrame();
    target->PushTextureID(ImGui::GetIO().Fonts->TexID);
    target->PushClipRectFullScreen();
  }
  if (sprite) drawSprite(target, *sprite, box, color);
  else target->AddRectFilled(top(box, screenHeight_), bottom(box, screenHeight_), color.packed());
  if (amount < 1.0f) {
    std::array<FillPiece, 2> pieces;
    const int n = fillPieces(image, amount, top(box, screenHeight_), bottom(box, screenHeight_), pieces);
    clipInto(*list_, *scratch_, pieces, n);
  }
}

void UiPainter::drawScrollBar(const ScrollBar& bar, const UiPlace& place) {
  const UiRect& r = place.rect;
  const float round = std::min(r.width(), r.height()) * 0.5f;
  list_->AddRectFilled(top(r, screenHeight_), bottom(r, screenHeight_), bar.trackColor.packed(), round);
  const UiRect h = bar.handleRect(r);
  if (h.width() > 0.0f && h.height() > 0.0f)
    list_->AddRectFilled(top(h, screenHeight_), bottom(h, screenHeight_), bar.handleColor.packed(),
                         std::min(round, std::min(h.width(), h.height()) * 0.5f));
}

ImFont* UiPainter::font(float pixels, bool bold) const {
  const std::vector<ImFont*>& fonts = bold ? bold_ : regular_;
  for (ImFont* f : fonts)
    if (f->FontSize >= pixels * 0.95f) return f;
  return fonts.back();
}

void UiPainter::drawLabel(const Label& label, const UiPlace& place) {
  const float px = label.fontSize * place.pixelsPerUnit;
  if (label.text.empty() || px < 1.0f) return;
  ImFont* f = font(px, label.bold);
  const float k = px / f->FontSize;
  const UiRect& r = place.rect;
  const ImVec2 lo = top(r, screenHeight_), hi = bottom(r, screenHeight_);
  const float width = hi.x - lo.x;

  // Lines: the text's own, each broken at the rect's width when wrapping.
  lines_.clear();
  const char* s = label.text.data();
  const char* end = s + label.text.size();
  for (;;) {
    const char* paragraphEnd = std::find(s, end, '\n');
    const char* at = s;
    do {
      const char* lineEnd = paragraphEnd;
      if (label.wrap && width > 0.0f) lineEnd = f->CalcWordWrapPositionA(k, at, paragraphEnd, width);
      if (lineEnd == at && at < paragraphEnd) lineEnd = paragraphEnd;  // a word wider than the rect stays whole
      lines_.push_back({at, lineEnd});
      at = lineEnd;
      while (at < paragraphEnd && (*at == ' ' || *at == '\t')) ++at;
    } while (at < paragraphEnd);
    if (paragraphEnd == end) break;
    s = paragraphEnd + 1;
  }

  const int align = static_cast<int>(label.alignment);
  const int column = align % 3, row = align / 3;
  const float total = px * static_cast<float>(lines_.size());
  float y = row == 0 ? lo.y : row == 1 ? lo.y + (hi.y - lo.y - total) * 0.5f : hi.y - total;
  const float outline = label.outlineWidth * place.pixelsPerUnit;
  const ImVec2 shadow{label.shadowOffset.x * place.pixelsPerUnit, -label.shadowOffset.y * place.pixelsPerUnit};
  for (const auto& [from, to] : lines_) {
    const char* shown = to;
    while (shown > from && (shown[-1] == ' ' || shown[-1] == '\t')) --shown;
    const float w = f->CalcTextSizeA(px, FLT_MAX, 0.0f, from, shown).x;
    const float x = column == 0 ? lo.x : column == 1 ? lo.x + (width - w) * 0.5f : hi.x - w;
    const ImVec2 at{std::round(x), std::round(y)};
    if (label.shadow)
      list_->AddText(f, px, {at.x + shadow.x, at.y + shadow.y}, label.shadowColor.packed(), from, shown);
    if (label.outline && outline > 0.0f) {
      static constexpr float kAround[8][2] = {{-1, 0},        {1, 0},        {0, -1},       {0, 1},
                                              {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
      for (const auto& d : kAround)
        list_->AddText(f, px, {at.x + d[0] * outline, at.y + d[1] * outline}, label.outlineColor.packed(), from, shown);
    }
    list_->AddText(f, px, at, label.color.packed(), from, shown);
    y += px;
  }
}

void UiPainter::drawSprite(ImDrawList* list, const Sprite& sprite, const UiRect& box, Color tint) {
  const ImVec2 origin = top(box, screenHeight_);
  const float w = box.width(), h = box.height(), unit = std::min(w, h);
  auto at = [&](Vec2 p) { return ImVec2{origin.x + p.x * w, origin.y + p.y * h}; };
  auto tipAt = [&](Vec2 c, float radius, float angle) {
    const ImVec2 d = clockDirection(angle);
    const ImVec2 center = at(c);
    return ImVec2{center.x + d.x * radius * unit, center.y + d.y * radius * unit};
  };
  for (const SpriteShape& s : sprite.layers) {
    const ImU32 col = (s.color * tint).packed();
    const float stroke = s.width * unit;
    points_.clear();
    switch (s.kind) {
      case SpriteShapeKind::Rect:
        if (stroke > 0.0f) list->AddRect(at(s.points[0]), at(s.points[1]), col, s.radius * unit, 0, stroke);
        else list->AddRectFilled(at(s.points[0]), at(s.points[1]), col, s.radius * unit);
        break;
      case SpriteShapeKind::Circle:
        if (stroke > 0.0f) list->AddCircle(at(s.center), s.radius * unit, col, 0, stroke);
        else list->AddCircleFilled(at(s.center), s.radius * unit, col, 0);
        break;
      case SpriteShapeKind::Ring: list->AddCircle(at(s.center), s.radius * unit, col, 0, stroke); break;
      case SpriteShapeKind::Star: {
        const float step = std::numbers::pi_v<float> / static_cast<float>(s.count);
        const float turn = s.rotation * std::numbers::pi_v<float> / 180.0f;
        for (int i = 0; i < 2 * s.count; ++i)
          points_.push_back(
              tipAt(s.center, i % 2 == 0 ? s.radius : s.radius * s.inner, turn + step * static_cast<float>(i)));
        if (stroke > 0.0f) {
          list->AddPolyline(points_.data(), static_cast<int>(points_.size()), col, ImDrawFlags_Closed, stroke);
          break;
        }
        // The star is not convex: its inner polygon, then a triangle per tip.
        for (int i = 0; i < s.count; ++i)
          list->AddTriangleFilled(points_[(2 * i + 2 * s.count - 1) % (2 * s.count)], points_[2 * i],
                                  points_[2 * i + 1], col);
        for (int i = 0; i < s.count; ++i) points_[i] = points_[2 * i + 1];
        list->AddConvexPolyFilled(points_.data(), s.count, col);
        break;
      }
      case SpriteShapeKind::Triangle:
      case SpriteShapeKind::Polygon:
        for (Vec2 p : s.points) points_.push_back(at(p));
        if (stroke > 0.0f)
          list->AddPolyline(points_.data(), static_cast<int>(points_.size()), col, ImDrawFlags_Closed, stroke);
        else list->AddConvexPolyFilled(points_.data(), static_cast<int>(points_.size()), col);
        break;
      case SpriteShapeKind::Line: list->AddLine(at(s.points[0]), at(s.points[1]), col, stroke); break;
      case SpriteShapeKind::Text: {
        const float px = s.size * unit;
        if (px < 1.0f) break;
        ImFont* f = font(px, s.bold);
        const char* from = s.text.data();
        const char* to = from + s.text.size();
        const ImVec2 size = f->CalcTextSizeA(px, FLT_MAX, 0.0f, from, to);
        const ImVec2 c = at(s.center);
        list->AddText(f, px, {c.x - size.x * 0.5f, c.y - size.y * 0.5f}, col, from, to);
        break;
      }
    }
  }
}

}  // namespace engine
