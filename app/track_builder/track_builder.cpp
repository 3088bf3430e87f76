/*
 * Builds one template per patch, gathers them by name under a single "templates" key and has
 * TemplateWriter turn the whole document into text.
 */
#include "track_builder.h"

#include "patch_builder.h"
#include "template_writer.h"

namespace track_builder {

std::string TrackBuilder::build(const TrackDescription& description) {
  Json templates = Json::object();
  for (const PatchDescription& patch : description.patches()) {
    PatchBuilder builder(description, patch);
    // The builder's name is the key, so a second patch giving the same name would replace the
    // first one's template.
    templates[builder.name()] = builder.build();
  }
  Json document = Json::object();
  document["templates"] = std::move(templates);
  return TemplateWriter::write(document);
}

std::filesystem::path TrackBuilder::descriptionPath(const std::filesystem::path& content,
                                                    const std::string& environment) {
  return content / "tracks" / (environment + ".json");
}

std::filesystem::path TrackBuilder::templatePath(const std::filesystem::path& content, const std::string& environment) {
  return content / "templates" / "track" / (environment + ".json");
}

}  // namespace track_builder
