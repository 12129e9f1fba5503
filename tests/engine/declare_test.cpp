// A component's declarations: operations reached by name, fields set by name with their
// types checked, clips that start as their own names, and a derived class's tables beside
// its base's.
#include "engine/declare.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/ui/text.h"

namespace {

class Stall : public eng::Component {
public:
    int opened = 0, closed = 0;
    eng::GameObject* door = nullptr;
    eng::Text* sign = nullptr;
    std::string awning;
    std::string bell, till;

    void Open() { ++opened; }
    void Close() { ++closed; }

    PULPORA_OPERATIONS(Stall, Open, Close)
    PULPORA_FIELDS(Stall, door, sign, awning)
    PULPORA_CLIPS(Stall, bell, till)
};

class NightStall : public Stall {
public:
    int lit = 0;
    eng::Image* lamp = nullptr;
    void Light() { ++lit; }
    void Close() { closed += 10; }  // hides the base's: the derived table answers first

    PULPORA_OPERATIONS(NightStall, Light, Close)
    PULPORA_FIELDS(NightStall, lamp)
};

struct DeclareTest : ::testing::Test {
    eng::Engine engine;
    eng::GameObject* Object(const char* name) { return engine.CreateObject(name, eng::Space::Screen); }
};

TEST_F(DeclareTest, OperationsAreCalledByTheirNames) {
    auto* s = Object("stall")->AddComponent<Stall>();
    EXPECT_TRUE(s->HasOperation("Open"));
    EXPECT_TRUE(s->Call("Open"));
    EXPECT_TRUE(s->Call("Open"));
    EXPECT_TRUE(s->Call("Close"));
    EXPECT_EQ(s->opened, 2);
    EXPECT_EQ(s->closed, 1);
    EXPECT_FALSE(s->HasOperation("open"));
    EXPECT_FALSE(s->Call("Sell"));
    // One bound at run time stands beside them.
    s->Bind("Sell", [s] { s->opened = 100; });
    EXPECT_TRUE(s->Call("Sell"));
    EXPECT_EQ(s->opened, 100);
}

TEST_F(DeclareTest, ADerivedClassAnswersWithItsOwnTableAndItsBases) {
    auto* n = Object("night")->AddComponent<NightStall>();
    EXPECT_TRUE(n->Call("Open"));
    EXPECT_TRUE(n->Call("Light"));
    EXPECT_TRUE(n->Call("Close"));
    EXPECT_EQ(n->opened, 1);
    EXPECT_EQ(n->lit, 1);
    EXPECT_EQ(n->closed, 10);
    EXPECT_NE(n->FindField("door"), nullptr);
    EXPECT_NE(n->FindField("lamp"), nullptr);
    // The base knows nothing of the derived class's names.
    auto* s = Object("day")->AddComponent<Stall>();
    EXPECT_EQ(s->FindField("lamp"), nullptr);
    EXPECT_FALSE(s->Call("Light"));
}

TEST_F(DeclareTest, FieldsTakeOnlyValuesOfTheirType) {
    auto* s = Object("stall")->AddComponent<Stall>();
    auto* door = Object("door");
    auto* signObj = Object("sign");
    auto* sign = signObj->AddComponent<eng::Text>();
    auto* picture = Object("picture");
    picture->AddComponent<eng::Image>();
    const std::string striped = "striped";

    struct Case {
        const char* field;
        eng::FieldValue value;
        bool takes;
    };
    const Case cases[] = {
        {"door", {door, nullptr, nullptr}, true},
        {"door", {nullptr, nullptr, &striped}, false},
        {"sign", {signObj, nullptr, nullptr}, true},  // the object's Text
        {"sign", {nullptr, sign, nullptr}, true},
        {"sign", {picture, nullptr, nullptr}, false},  // an Image is no Text
        {"sign", {door, nullptr, nullptr}, false},     // nor a bare object
        {"awning", {nullptr, nullptr, &striped}, true},
        {"awning", {door, nullptr, nullptr}, false},
    };
    for (const Case& c : cases) {
        const eng::DeclaredField* f = s->FindField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->set(*s, c.value), c.takes) << c.field;
    }
    EXPECT_EQ(s->door, door);
    EXPECT_EQ(s->sign, sign);
    EXPECT_EQ(s->awning, "striped");
    EXPECT_EQ(s->FindField("roof"), nullptr);
}

TEST_F(DeclareTest, ClipsStartAsTheirOwnNames) {
    auto* s = Object("stall")->AddComponent<Stall>();
    EXPECT_EQ(s->bell, "bell");
    EXPECT_EQ(s->till, "till");
    ASSERT_NE(s->FindClip("till"), nullptr);
    *s->FindClip("till") = "coins";
    EXPECT_EQ(s->till, "coins");
    EXPECT_EQ(s->FindClip("door"), nullptr);
    // A derived class keeps its base's clips.
    EXPECT_EQ(Object("night")->AddComponent<NightStall>()->bell, "bell");
}

}  // namespace
