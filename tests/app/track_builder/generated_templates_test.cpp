// The committed piece templates are exactly what the builder makes of the
// committed descriptions: nobody edits one without the other.
#include <gtest/gtest.h>

#include <sstream>

#include "track_builder.h"
#include "track_fixture.h"

namespace {

using namespace track_test;
using track_builder::TrackBuilder;
using track_builder::TrackDescription;

// The first line where two texts part, for a message a person can act on.
std::string firstDifference(const std::string& made, const std::string& committed) {
  std::istringstream a(made), b(committed);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, la)), moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "the texts differ only in their line ends";
    if (la != lb || moreA != moreB)
      return "line " + std::to_string(line) + ":\n  built:     " + (moreA ? la : "<end>") +
             "\n  committed: " + (moreB ? lb : "<end>");
  }
}

class GeneratedTemplates : public ::testing::TestWithParam<std::string> {};

TEST_P(GeneratedTemplates, AreWhatTheBuilderMakesOfTheDescription) {
  const std::string env = GetParam();
  const std::string made =
      TrackBuilder::build(TrackDescription::readFile(TrackBuilder::descriptionPath(kContent, env)));
  const std::string committed = slurp(TrackBuilder::templatePath(kContent, env));
  ASSERT_FALSE(committed.empty()) << TrackBuilder::templatePath(kContent, env);
  EXPECT_TRUE(made == committed) << TrackBuilder::templatePath(kContent, env).string()
                                 << " is out of date (run build/app/track_builder): "
                                 << firstDifference(made, committed);
}

INSTANTIATE_TEST_SUITE_P(Environments, GeneratedTemplates, ::testing::Values("A", "B"));

}  // namespace
