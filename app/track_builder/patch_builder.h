#pragma once
// Makes the template of one track piece from its description: the root's
// MapScripts, the checkpoint group with its baked path, the ground on the
// Ground layer (with gaps), a corner's junction, exit branch, pivot, dead
// end and turn triggers, side walls, land and scenery (drawn only), spawn
// points, zone markers and streams.
#include <string>
#include <utility>
#include <vector>

#include "object_json.h"
#include "path_baker.h"
#include "path_frame.h"
#include "track_description.h"

namespace track_builder {

class PatchBuilder {
public:
  // The turn trigger turns a piece by this many degrees a frame: it divides
  // 90, so a turn ends square.
  static constexpr float kAngleChange = 18.0f;
  // The baked path may differ from the described length by this fraction.
  static constexpr float kLengthTolerance = 0.01f;
  // A tutorial prompt shows this long before the last moment to act on it
  // (a corner's pivot, a gap's edge), at the full walk speed of 230 units a
  // second: time to read it and swipe.
  static constexpr float kPromptSeconds = 1.6f;
  static constexpr float kFullSpeed = 230.0f;
  static constexpr float kPromptLead = kPromptSeconds * kFullSpeed;
  // "Turn", "Left" or "Right": a prompt answered by a corner's turn.
  static bool isTurnLesson(const std::string& lesson);

  PatchBuilder(const TrackDescription& track, const PatchDescription& patch);

  // "A_Patch_07".
  static std::string templateName(const std::string& environment, int index);
  std::string name() const { return templateName(track_.environment(), patch_.index); }

  // The template's root object. Throws engine::ContentError when the baked
  // path strays more than 1% from the described length (a bend too strong).
  Json build() const;

  // The checkpoints of the path, in order, in the piece's frame.
  std::vector<engine::Vec3> checkpoints() const;

private:
  using Span = std::pair<float, float>;

  Json mapScripts() const;
  Json checkpointGroup(const BakedPath& baked) const;
  void addCorner(Json& root) const;
  Json ground(float end) const;
  Json sides(float end) const;
  Json zones() const;
  Json streams() const;
  Json prompts() const;
  // The description's prompts and, on a corner described without one, its turn prompt.
  std::vector<Prompt> promptsLaid() const;
  Json roadside() const;
  Json track() const;
  Json scenery(float end) const;
  Json spawnPoints() const;

  // [a, b] cut where a gap is (when asked) and at a corner's junction.
  std::vector<Span> pieces(float a, float b, bool cutGaps) const;
  void addSides(Json& group, Span s, bool left, bool right, int& count) const;
  // The right-hand wall of [a, b] with an opening where a crossing cart passes.
  std::vector<Span> rightWall(Span s) const;
  void addSidesOnExit(Json& group, Span s, Exit e, int& count) const;
  void addPlaced(Json& group, const std::string& name, const Pose& pose, const std::string& mesh,
                 const std::string& material, int& count) const;
  bool propAllowed(float x, float side, float radius) const;
  float start() const { return patch_.index == 0 ? -200.0f : 0.0f; }
  float landDepth() const;
  float sideDepth(float sign) const;

  const TrackDescription& track_;
  const PatchDescription& patch_;
  const EnvironmentLook& look_;
  PathFrame frame_;
};

}  // namespace track_builder
