// Batching: the scene's visible renderers grouped by mesh and material, with
// their world matrices and colours; disabled renderers, inactive objects and
// shapes wholly off screen are left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/draw_batcher.h"
#include "engine/render/internal/frustum.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using namespace engine;

class BatchTest : public RenderTest {
protected:
  void gather(const Frustum* view = nullptr) {
    batcher_.gather(*scene_, renderer_->meshes(), renderer_->materials(), view);
  }
  // "Box/Red x3" for each batch, sorted (batches follow the library's order).
  std::vector<std::string> summary() const {
    std::vector<std::string> out;
    for (const DrawBatch& b : batcher_.batches())
      out.push_back(renderer_->meshes()[static_cast<size_t>(b.mesh)].name + "/" +
                    (b.material < 0 ? std::string("?") : renderer_->materials().at(b.material).name) + " x" +
                    std::to_string(b.count));
    std::sort(out.begin(), out.end());
    return out;
  }
  DrawBatcher batcher_;
};

TEST_F(BatchTest, GroupsByMeshAndMaterial) {
  shape("a", "Box", "Red", {0, 0, 0});
  shape("b", "Sphere", "Red", {1, 0, 0});
  shape("c", "Box", "Blue", {2, 0, 0});
  shape("d", "Box", "Red", {3, 0, 0});
  shape("e", "Box", "Blue", {4, 0, 0});
  shape("f", "Box", "Red", {5, 0, 0});
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Blue x2", "Box/Red x3", "Sphere/Red x1"}));
  ASSERT_EQ(batcher_.instances().size(), 6u);
  // Inside a batch, renderers keep the order they came on: a, d, f.
  const int red = renderer_->materials().indexOf("Red");
  const auto batch = std::find_if(batcher_.batches().begin(), batcher_.batches().end(),
                                  [&](const DrawBatch& b) { return b.mesh == 0 && b.material == red; });
  ASSERT_NE(batch, batcher_.batches().end());
  std::vector<float> xs;  // the translation sits in the last column
  for (uint32_t i = 0; i < batch->count; ++i) xs.push_back(batcher_.instances()[batch->first + i].world[12]);
  EXPECT_EQ(xs, (std::vector<float>{0, 3, 5}));
}

// Seen from an eye, a batch is drawn nearest first, whatever the order its
// renderers came on.
TEST_F(BatchTest, FromAnEyeABatchGoesNearestFirst) {
  for (float x : {30.0f, -5.0f, 12.0f, 2.0f, -40.0f}) shape("s", "Box", "Red", {x, 0, 0});
  const Vec3 eye{0, 0, 0};
  batcher_.gather(*scene_, renderer_->meshes(), renderer_->materials(), nullptr, &eye);
  ASSERT_EQ(batcher_.batches().size(), 1u);
  std::vector<float> xs;
  for (const InstanceData& d : batcher_.instances()) xs.push_back(d.world[12]);
  EXPECT_EQ(xs, (std::vector<float>{2, -5, 12, 30, -40}));
}

// A mirrored object winds its faces the other way; drawn with the others it
// would show its inside.
TEST_F(BatchTest, MirroredObjectsBatchApart) {
  shape("plain", "Box", "Red", {0, 0, 0});
  shape("mirrored", "Box", "Red", {1, 0, 0})->transform().setLocalScale({1, 1, -1});
  shape("twice", "Box", "Red", {2, 0, 0})->transform().setLocalScale({-1, 1, -1});
  gather();
  ASSERT_EQ(batcher_.batches().size(), 2u);
  for (const DrawBatch& b : batcher_.batches()) EXPECT_EQ(b.count, b.mirrored ? 1u : 2u);
}

TEST_F(BatchTest, InstancesCarryWorldMatrixAndColour) {
  SceneObject* parent = scene_->createObject("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  MeshRenderer* r = shape("child", "Box", "Blue", {}, {2, 3, 4}, parent);
  r->transform().setLocalPosition({0, 1, 0});
  gather();
  ASSERT_EQ(batcher_.instances().size(), 1u);
  const InstanceData& d = batcher_.instances()[0];
  EXPECT_TRUE(std::equal(d.world, d.world + 16, r->transform().localToWorld().data()));
  EXPECT_EQ(d.color[2], 1.0f);
  EXPECT_EQ(d.color[0], 0.0f) << "the material's colour";
  r->setColor({0.5f, 0.25f, 0});
  gather();
  EXPECT_EQ(batcher_.instances()[0].color[0], 0.5f) << "the override replaces it";
  r->clearColor();
  gather();
  EXPECT_EQ(batcher_.instances()[0].color[0], 0.0f);
}

TEST_F(BatchTest, DisabledRenderersAndInactiveObjectsAreLeftOut) {
  SceneObject* group = scene_->createObject("Group");
  MeshRenderer* off = shape("off", "Box", "Red", {});
  MeshRenderer* inGroup = shape("inGroup", "Box", "Red", {}, Vec3::one(), group);
  shape("on", "Box", "Red", {});
  off->setEnabled(false);
  group->setActive(false);
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Red x1"}));
  off->setEnabled(true);
  group->setActive(true);
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Red x3"}));
  scene_->destroy(&inGroup->object());
  frames(1);
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Red x2"})) << "a destroyed renderer is gone";
}

// The live list keeps the order renderers came on through any number of them
// going off and on between two reads of it.
TEST_F(BatchTest, TheLiveListKeepsTheOrderRenderersCameOn) {
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 8; ++i) all.push_back(shape("s" + std::to_string(i), "Box", "Red", {float(i), 0, 0}));
  std::vector<MeshRenderer*> expected = all;  // the model: off takes it out, on puts it at the end
  auto toggle = [&](size_t i) {
    MeshRenderer* r = all[i];
    const bool on = !r->enabled();
    r->setEnabled(on);
    std::erase(expected, r);
    if (on) expected.push_back(r);
  };
  auto live = [&] {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : MeshRenderer::live())
      if (&r->scene() == scene_) out.push_back(r);
    return out;
  };
  const struct {
    int reads;  // how often the list is read while toggling
    size_t toggles;
  } cases[] = {{1, 3}, {1, 200}, {20, 200}};
  for (const auto& c : cases) {
    for (size_t t = 0; t < c.toggles; ++t) {
      toggle((t * 5 + t / 8) % all.size());
      if (t % (c.toggles / c.reads) == 0) {
        EXPECT_EQ(live(), expected) << "after toggle " << t;
      }
    }
    EXPECT_EQ(live(), expected) << c.toggles << " toggles";
  }
}

TEST_F(BatchTest, RenamingMeshOrMaterialMovesTheRendererToItsNewBatch) {
  MeshRenderer* r = shape("a", "Box", "Red", {});
  shape("b", "Box", "Red", {});
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Red x2"}));
  r->setMaterial("Green");
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Green x1", "Box/Red x1"}));
  r->setMesh("Cylinder");
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Red x1", "Cylinder/Green x1"}));
}

TEST_F(BatchTest, UnknownMeshIsSkippedAndUnknownMaterialBatchesApart) {
  shape("a", "Teapot", "Red", {});
  shape("b", "Box", "Purple", {});
  gather();
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/? x1"}));
  EXPECT_EQ(batcher_.instances()[0].color[0], 1.0f);
  EXPECT_EQ(batcher_.instances()[0].color[2], 1.0f) << "magenta shows the fault on screen";
}

TEST_F(BatchTest, ShapesOffScreenAreLeftOutButStillCastShadows) {
  Camera* cam = camera({0, 0, 0}, {0, 90, 0});  // looking along +x
  shape("ahead", "Box", "Red", {20, 0, 0});
  MeshRenderer* behind = shape("behind", "Box", "Red", {-20, 0, 0});
  behind->castShadow = true;
  shape("farRight", "Box", "Red", {20, 0, -200});
  shape("bigBeside", "Box", "Red", {20, 0, -30}, {60, 1, 60});  // its edge reaches the view
  const Frustum view(cam->projection() * cam->view());
  gather(&view);
  EXPECT_EQ(summary(), (std::vector<std::string>{"Box/Red x2"}));
  ASSERT_EQ(batcher_.shadowCasters().size(), 1u);
  EXPECT_EQ(batcher_.shadowCasters()[0], behind);
}

TEST_F(BatchTest, SteadyFramesReuseTheirLists) {
  for (int i = 0; i < 50; ++i) shape("s" + std::to_string(i), i % 2 ? "Box" : "Cone", "Red", {float(i), 0, 0});
  gather();
  const InstanceData* before = batcher_.instances().data();
  const DrawBatch* batches = batcher_.batches().data();
  for (int i = 0; i < 5; ++i) gather();
  EXPECT_EQ(batcher_.instances().data(), before);
  EXPECT_EQ(batcher_.batches().data(), batches);
}

}  // namespace
}  // namespace render_test
