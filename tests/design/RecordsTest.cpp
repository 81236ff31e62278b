// Decoration and tattoo records captured from their scene objects.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "design/HandTattooData.h"
#include "design/NailDecorationData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// An editable object as the editors build it: a holder, the object with its rectangle,
// child 0 the selection frame (an image of its own), child 1 the picture.
struct EditableObject {
    // Owns the object below it through its list of children, so `object` is a plain pointer that
    // is good only while the holder keeps that child.
    platform::GameObject holder{"Holder"};
    platform::GameObject* object;
    platform::SpritePtr frameSprite = std::make_shared<platform::Sprite>();
    platform::SpritePtr picture = std::make_shared<platform::Sprite>();

    EditableObject() {
        // Moved and scaled so that local and world placement differ. The object's local (12, 34)
        // is (300 + 2 * 12, -200 + 2 * 34) = (324, -132) in the world, and a record that took the
        // world position would show it.
        holder.transform().localPosition = {300, -200, 0};
        holder.transform().localScale = {2, 2, 1};
        object = platform::GameObject::Create("Deco", &holder);
        object->transform().isRect = true;
        object->transform().localPosition = {12, 34, 0};
        object->transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
        object->transform().sizeDelta = {80, 60};
        // The order of these two calls decides the child indices: the frame becomes child 0 and
        // the picture child 1. Their sprites differ, so taking the wrong child can't go unnoticed.
        platform::GameObject::Create("Frame", object)->AddComponent<platform::Image>()->sprite = frameSprite;
        platform::GameObject::Create("Picture", object)->AddComponent<platform::Image>()->sprite = picture;
    }
    // Changes each of the four values a record takes, so a record that kept a link to the object
    // instead of a copy would fail on one of them.
    void MoveTurnAndResize() {
        object->transform().localPosition = {-50, 5, 0};
        object->transform().localRotation = glm::angleAxis(glm::radians(-75.0f), glm::vec3(0, 0, 1));
        object->transform().sizeDelta = {10, 200};
        // Puts another sprite in the image and leaves the earlier one as it was; `picture` still
        // names the one the record should have.
        object->GetChild(1)->GetComponent<platform::Image>()->sprite = std::make_shared<platform::Sprite>();
    }
};

// Both records, read through one shape so one set of cases covers them.
struct Captured {
    platform::SpritePtr sprite;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec2 size;
};
// One overload for each record type. The typed tests call Read without knowing which record they
// hold, so a further record type needs an overload here as well as a place in RecordTypes.
Captured Read(const NailDecorationData& r) { return {r.decoSprite, r.decoPosition, r.decoRotation, r.decoSizeDelta}; }
Captured Read(const HandTattooData& r) {
    return {r.tattooSprite, r.tattooPosition, r.tattooRotation, r.tattooSizeDelta};
}

template <class Record>
class RecordCapture : public ::testing::Test {};
using RecordTypes = ::testing::Types<NailDecorationData, HandTattooData>;
TYPED_TEST_SUITE(RecordCapture, RecordTypes);

TYPED_TEST(RecordCapture, TakesThePictureOfTheSecondChildAndTheLocalPlacement) {
    EditableObject e;
    // The record is a temporary that ends with this line; Captured holds its own values, so the
    // checks may run afterwards.
    const Captured c = Read(TypeParam(*e.object));
    EXPECT_EQ(c.sprite, e.picture) << "the second child's picture, not the frame's";
    EXPECT_EQ(c.position, glm::vec3(12, 34, 0)) << "local, not world, position";
    EXPECT_EQ(c.rotation, e.object->transform().localRotation);
    EXPECT_EQ(c.size, glm::vec2(80, 60));
}

TYPED_TEST(RecordCapture, KeepsItsValuesAfterTheObjectMovesOrGoes) {
    EditableObject e;
    const TypeParam record(*e.object);
    // Read before the object is turned, since afterwards the object no longer has the value to
    // compare with.
    const glm::quat rotation = e.object->transform().localRotation;
    e.MoveTurnAndResize();
    Captured c = Read(record);
    EXPECT_EQ(c.sprite, e.picture);
    EXPECT_EQ(c.position, glm::vec3(12, 34, 0));
    EXPECT_EQ(c.rotation, rotation);
    EXPECT_EQ(c.size, glm::vec2(80, 60));
    // Destroys the object, so `e.object` dangles from here on and only the record may be read.
    e.holder.childrenStorage().clear();  // the object is gone
    c = Read(record);
    EXPECT_EQ(c.sprite, e.picture) << "the picture lives as long as the record refers to it";
    EXPECT_EQ(c.size, glm::vec2(80, 60));
}

TYPED_TEST(RecordCapture, WithoutAPictureChildItStillTakesThePlacement) {
    EditableObject e;
    // Takes away the last child, the picture, and leaves the frame as the only one. The record
    // must then have no sprite and not fall back on the frame's.
    e.object->childrenStorage().pop_back();
    platform::Log::ClearCapture();
    const Captured c = Read(TypeParam(*e.object));
    EXPECT_EQ(c.sprite, nullptr);
    EXPECT_EQ(c.position, glm::vec3(12, 34, 0));
    // The missing child is logged as well as tolerated, so the null sprite can be traced to its
    // cause.
    EXPECT_TRUE(platform::Log::ContainsSubstring("second child"));
}

}  // namespace
}  // namespace lacquerly
