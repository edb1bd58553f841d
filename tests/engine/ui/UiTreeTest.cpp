/*
 * Builds small scenes and checks what UiTree::Build gathers from them: multiplied alpha,
 * intersected clip rectangles, and which objects get a node at all. The tree is local to the test
 * and is built once the scene is complete. Its nodes are then read directly or through NodeOf, and
 * pointer queries go through its own Raycast or the one in EventSystem.
 */
#include "engine/ui/UiTree.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

class UiTreeTest : public UiFixture {
protected:
    // The expectation records a missing object without stopping the test, so the index is held at
    // 0 to keep the cast to size_t from turning a negative one into a huge one.
    const UiTree::Node& NodeOf(const UiTree& tree, const GameObject& object) {
        const int i = tree.Find(object);
        EXPECT_GE(i, 0) << object.GetName();
        return tree.nodes()[static_cast<size_t>(std::max(i, 0))];
    }
};

TEST_F(UiTreeTest, AlphaMultipliesDownTheTreeThroughEnabledGroups) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = MakeRect("Inner", panel, {0, 0}, {200, 200});
    inner.AddComponent<CanvasGroup>().alpha = 0.4f;
    GameObject& icon = MakeImage("Icon", inner, {0, 0}, {50, 50});
    GameObject& sibling = MakeImage("Sibling", panel, {100, 0}, {50, 50});
    // Alpha 0 makes a wrongly counted group plain to see: the sibling would come out at 0 instead
    // of the panel's 0.5.
    CanvasGroup& off = sibling.AddComponent<CanvasGroup>();
    off.alpha = 0.0f;
    off.SetEnabled(false);

    UiTree tree;
    tree.Build();
    EXPECT_FLOAT_EQ(NodeOf(tree, icon).alpha, 0.2f);
    EXPECT_FLOAT_EQ(NodeOf(tree, sibling).alpha, 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(icon), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(sibling), 0.5f);
}

TEST_F(UiTreeTest, MasksClipWhatCanBePressedAndNestedMasksIntersect) {
    GameObject& canvas = MakeCanvas();
    GameObject& outer = MakeRect("Outer", canvas, {0, 0}, {200, 200});
    outer.AddComponent<RectMask>();
    GameObject& inner = MakeRect("Inner", outer, {100, 0}, {200, 200}); // overlaps Outer's right half only
    inner.AddComponent<RectMask>();
    // Wide spans canvas x -300 to 300 and so covers the three points tested below; it is the masks
    // that turn a press away. Outer covers -100 to 100 and Inner 0 to 200, which leaves 0 to 100,
    // or pixels 960 to 1060.
    GameObject& wide = MakeImage("Wide", inner, {-100, 0}, {600, 50});

    UiTree tree;
    tree.Build();
    const UiTree::Node& node = NodeOf(tree, wide);
    EXPECT_TRUE(node.clipped);
    EXPECT_EQ(node.clip, (Rect{{960, 440}, {1060, 640}}));
    EXPECT_EQ(EventSystem::Raycast(Screen({50, 0})), &wide);
    EXPECT_EQ(EventSystem::Raycast(Screen({-50, 0})), nullptr); // outside Inner
    EXPECT_EQ(EventSystem::Raycast(Screen({150, 0})), nullptr); // outside Outer
}

TEST_F(UiTreeTest, LeavesOutInactiveObjectsDisabledCanvasesAndLabelsThatLetPointersThrough) {
    GameObject& canvas = MakeCanvas();
    GameObject& hiddenPanel = MakeRect("HiddenPanel", canvas, {0, 0}, {400, 400});
    MakeImage("InHiddenPanel", hiddenPanel, {0, 0}, {50, 50});
    hiddenPanel.SetActive(false);
    GameObject& label = MakeRect("Label", canvas, {0, 0}, {100, 100});
    label.AddComponent<Text>().text = "Start";
    GameObject& other = MakeCanvas("Other", 3);
    MakeImage("OnOther", other, {0, 0}, {100, 100});
    other.GetComponent<Canvas>()->SetEnabled(false);

    UiTree tree;
    tree.Build();
    std::vector<std::string> names;
    for (const UiTree::Node& n : tree.nodes())
        names.push_back(n.object->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Label"}));
    // The hidden image, the label and the other canvas's image all cover this point, so -1 also
    // shows that the label catches nothing.
    EXPECT_EQ(tree.Raycast(Screen({0, 0})), -1);
}

} // namespace
} // namespace engine::ui::testing
