// Grid layout: where each child's centre lands, worked out by hand for each case.
#include "platform/GridLayoutGroup.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::GameObject;
using platform::GridLayoutGroup;
using GridTest = uitest::UiTest;

// One layout and its expected result. Fields that configure leaves alone keep the component's
// defaults, so several cases also pin those: filling starts at the upper left, goes row by row,
// and has no fixed row or column count.
struct GridCase {
    const char* name;
    glm::vec2 gridSize;
    int children;
    // Called once, after the component is added and before the layout runs.
    std::function<void(GridLayoutGroup&)> configure;
    std::vector<glm::vec2> centres;  // expected local centres of the children, in child order
};

// A grid of `children` children, laid out, the local centres of its children.
std::vector<glm::vec2> LaidOutCentres(const GridCase& c, GameObject*& grid) {
    // Handed back through the reference so the caller can check the children's sizes and then
    // destroy the grid.
    grid = platform::Canvas::CreateRect("Grid", nullptr, c.gridSize);
    for (int i = 0; i < c.children; ++i) {
        GameObject* child = GameObject::Create("Cell" + std::to_string(i), grid);
        // Create gives a plain object, so it is turned into a rectangle by hand. The centred pivot
        // makes localPosition the cell's centre, which is what the cases list. No size is set: it
        // has to come from the layout.
        child->transform().isRect = true;
        child->transform().pivot = glm::vec2(0.5f);
    }
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    c.configure(*layout);
    // Lays the children out at once, so the positions can be read without running a frame.
    layout->SetLayoutNow();
    std::vector<glm::vec2> centres;
    for (int i = 0; i < grid->childCount(); ++i)
        centres.push_back(glm::vec2(grid->GetChild(i)->transform().localPosition));
    return centres;
}

TEST_F(GridTest, ChildrenLandInTheirCells) {
    const GridCase cases[] = {
        {"three fixed columns with padding and spacing",
         {400, 300},
         5,
         [](GridLayoutGroup& g) {
             g.cellSize = {100, 50};
             g.spacing = {10, 20};
             // The first value moves the cells in from the left and the third down from the top.
             // The first centre is then x = -195 + 50 = -145 and y = 143 - 25 = 118.
             g.padding = {5, 0, 7, 0};
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 3;
         },
         // columns start at x = -200 + 5 and step 110; rows start at y = 150 - 7 and step 70
         {{-145, 118}, {-35, 118}, {75, 118}, {-145, 48}, {-35, 48}}},
        {"one row, filled along the vertical start axis (a snap list)",
         {1080, 300},
         5,
         [](GridLayoutGroup& g) {
             // Five cells and four gaps take 5 * 200 + 4 * 20 = 1080, exactly the grid's width, so
             // the first centre is -540 + 100 = -440 and the step 220. With a single row each
             // column is full after one cell, so even a vertical start axis runs left to right.
             g.cellSize = {200, 300};
             g.spacing = {20, 0};
             g.startAxis = GridLayoutGroup::Axis::Vertical;
             g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
             g.constraintCount = 1;
         },
         {{-440, 0}, {-220, 0}, {0, 0}, {220, 0}, {440, 0}}},
        {"two fixed columns filled column by column",
         {200, 300},
         3,
         [](GridLayoutGroup& g) {
             g.cellSize = {100, 100};
             g.startAxis = GridLayoutGroup::Axis::Vertical;
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
         },
         // two rows are needed for 3 cells in 2 columns; a column holds 2
         {{-50, 100}, {-50, 0}, {50, 100}}},
        {"from the lower-right corner",
         {200, 200},
         3,
         [](GridLayoutGroup& g) {
             g.cellSize = {100, 100};
             // The first cell takes the lower right corner, the second goes to its left, and the
             // third starts a new row above.
             g.startCorner = GridLayoutGroup::Corner::LowerRight;
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
         },
         {{50, -50}, {-50, -50}, {50, 50}}},
        {"flexible: as many columns as the width holds",
         {330, 200},
         4,
         [](GridLayoutGroup& g) {
             g.cellSize = {100, 100};
             g.spacing = {10, 0};
         },
         // 3 columns fit in 330 (100 + 10 + 100 + 10 + 100), the fourth child starts row 2
         {{-115, 50}, {-5, 50}, {105, 50}, {-115, -50}}},
        {"a centred block",
         {400, 400},
         2,
         [](GridLayoutGroup& g) {
             g.cellSize = {100, 100};
             // The block is 200 x 100 in a 400 x 400 grid, so it starts at x = -100 and the
             // centres are -50 and 50. From the upper left they would be -150 and -50, at y = 150.
             g.childAlignment = platform::TextAnchor::MiddleCenter;
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
         },
         {{-50, 0}, {50, 0}}},
    };
    for (const GridCase& c : cases) {
        GameObject* grid = nullptr;
        const std::vector<glm::vec2> got = LaidOutCentres(c, grid);
        // The loop below indexes both lists by the same counter, so a wrong child count must end
        // the test here.
        ASSERT_EQ(got.size(), c.centres.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.centres[i].x, 0.01f) << c.name << ", child " << i;
            EXPECT_NEAR(got[i].y, c.centres[i].y, 0.01f) << c.name << ", child " << i;
            EXPECT_EQ(grid->GetChild(static_cast<int>(i))->transform().size(), grid->GetComponent<GridLayoutGroup>()->cellSize)
                << c.name << ": every child takes the cell size";
        }
        // Clears this case's grid before the next one is built.
        GameObject::Destroy(grid);
        platform::Engine::RunFrame();
    }
}

TEST_F(GridTest, InactiveChildrenTakeNoCellAndChangesShowInTheSameFrame) {
    GameObject* grid = platform::Canvas::CreateRect("Grid", nullptr, {300, 100});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(platform::Canvas::CreateRect("Cell" + std::to_string(i), grid, {10, 10}));
    }
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    layout->constraintCount = 1;
    platform::Engine::RunFrame();
    // No cell size is set, so this relies on the default of 100: three cells fill the 300 units
    // with centres at -100, 0 and 100. The children's own 10 x 10 size plays no part.
    EXPECT_FLOAT_EQ(cells[2]->transform().localPosition.x, 100.0f);

    // Only two cells are counted now, at -100 and 0, so the last child moves up into the middle
    // one.
    cells[1]->SetActive(false);
    platform::Engine::RunFrame();
    EXPECT_FLOAT_EQ(cells[2]->transform().localPosition.x, 0.0f) << "the hidden cell's place is taken";

    // The new child comes third among the active ones and takes the cell at 100. One frame has to
    // be enough, with no call to SetLayoutNow.
    GameObject* added = platform::Canvas::CreateRect("Added", grid, {10, 10});
    platform::Engine::RunFrame();
    EXPECT_FLOAT_EQ(added->transform().localPosition.x, 100.0f) << "a new child is laid out after the frame's updates";
}

TEST_F(GridTest, LayoutKeepsTheChildrensScale) {
    GameObject* grid = platform::Canvas::CreateRect("Grid", nullptr, {300, 100});
    GameObject* cell = platform::Canvas::CreateRect("Cell", grid, {10, 10});
    cell->transform().localScale = {1.3f, 1.3f, 1.0f};  // a focused list element
    grid->AddComponent<GridLayoutGroup>()->SetLayoutNow();
    // Exact equality is right here: the layout sets position and size and must leave the scale
    // untouched, not work it out again.
    EXPECT_EQ(cell->transform().localScale, glm::vec3(1.3f, 1.3f, 1.0f));
}

}  // namespace
