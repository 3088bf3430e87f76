/*
 * Turns a melody's beats, rests included, into its length in seconds.
 */
#include "engine/audio/internal/clip_recipe.h"

namespace engine {

double ClipRecipe::Melody::seconds() const {
  double beats = 0;
  for (const Note& n : notes) beats += n.beats;
  // At tempo 120, 8 beats last 4 seconds.
  return beats * secondsPerBeat();
}

}  // namespace engine
