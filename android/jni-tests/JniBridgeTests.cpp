// The bridge's calls from untyped arguments: which overload runs, what comes back, static
// fields, text, and every failure as a log line with the bridge still usable after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JniTestSupport.h"
#include "platform/Log.h"
#include "platform/android/JniOverloads.h"
#include "platform/android/JniReflection.h"

namespace {

using jnitest::Recorded;
using platform::JavaArgs;
using platform::JavaObjectPtr;

using jnitest::kOverloads;

// Helpers shared by the tests below, which call a Java class written to have rival overloads,
// results of many types and ways to fail.
class JniBridgeTest : public jnitest::BridgeTest {
protected:
    // Asks the Java class for an object by the name of its kind. The call leaves no line in the
    // record, so tests can use it while they build arguments and still compare exact lists.
    JavaObjectPtr Make(const std::string& kind) { return bridge->CallStaticObject(kOverloads, "make", {kind}); }
    JavaObjectPtr NewOverloads() {
        JavaObjectPtr object = bridge->NewObject(kOverloads, {});
        Recorded();  // its constructor's line
        return object;
    }
};

// --- Which overload runs

struct OverloadCase {
    // One call and the overload that must answer it, with the arguments written as text because
    // Java objects cannot exist yet when the table is built.
    const char* name;
    const char* method;
    std::vector<const char*> argKinds;  // "int:7", "text:..", "object:<make kind>", "null"
    const char* expected;               // the recorded line, or "" when nothing may run
};

class OverloadChoice : public JniBridgeTest, public ::testing::WithParamInterface<OverloadCase> {
protected:
    // Turns the table's words into arguments once the bridge exists. The prefixes exclude one
    // another, so a word adds at most one argument: "int:7" becomes 7, "object:both" an object
    // made by the Java class. A word that fits no form adds nothing, which would shorten the
    // argument list.
    JavaArgs Args(const std::vector<const char*>& kinds) {
        JavaArgs args;
        for (std::string kind : kinds) {
            if (kind.rfind("int:", 0) == 0) args.emplace_back(std::stoi(kind.substr(4)));
            if (kind.rfind("text:", 0) == 0) args.emplace_back(kind.substr(5));
            if (kind.rfind("object:", 0) == 0) args.emplace_back(Make(kind.substr(7)));
            if (kind == "null") args.emplace_back(JavaObjectPtr{});
        }
        return args;
    }
};

TEST_P(OverloadChoice, RunsTheOverloadJavaWouldChoose) {
    const OverloadCase& c = GetParam();
    JavaObjectPtr target = NewOverloads();
    JavaArgs args = Args(c.argKinds);
    // Cleared after the target and the arguments are made, so what the log holds later comes from
    // the call under test.
    platform::Log::ClearCapture();
    bridge->CallVoid(target, c.method, args);
    std::vector<std::string> expected;
    // An empty text means that no overload may run, so the expected list stays empty and the log
    // must give the reason instead.
    if (*c.expected) expected.push_back(std::string("[game] ") + c.expected);
    EXPECT_EQ(Recorded(), expected);
    if (!*c.expected) {
        EXPECT_TRUE(platform::Log::ContainsSubstring("is ambiguous for")) << "an ambiguous call is logged";
    }
}

// A text fits String, CharSequence and Object, and String wins as the narrowest. An object with
// two unrelated interfaces fits both forms of pick, and null fits overloads of unrelated classes;
// neither has a narrowest choice, so nothing runs. Two texts cannot go to take(String, int), which
// leaves the form with Object and String, where the first is printed without quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, OverloadChoice,
    ::testing::Values(
        OverloadCase{"TextPrefersStringOverCharSequenceAndObject", "take", {"text:polish"}, "take(String) \"polish\""},
        OverloadCase{"IntTakesTheIntOverload", "take", {"int:7"}, "take(int) 7"},
        OverloadCase{"ObjectByItsRunTimeClass", "take", {"object:runnable"}, "take(Runnable) Task"},
        OverloadCase{"ObjectOfNoListedInterfaceTakesObject", "take", {"object:derived"}, "take(Object) Derived"},
        OverloadCase{"TwoArgumentsMatchByPosition", "take", {"text:size", "int:3"}, "take(String, int) \"size\" 3"},
        OverloadCase{"TwoTextsFitObjectAndString", "take", {"text:a", "text:b"}, "take(Object, String) a \"b\""},
        OverloadCase{"AnInterfaceOfTheObjectItself", "pick", {"object:runnable"}, "pick(Runnable)"},
        OverloadCase{"TwoUnrelatedInterfacesAreAmbiguous", "pick", {"object:both"}, ""},
        OverloadCase{"NullFitsUnrelatedOverloadsAmbiguously", "take", {"null"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniBridgeTest, ConstructorsAreChosenLikeMethods) {
    struct Case {
        JavaArgs args;
        const char* expected;
    };
    // The first case has no arguments at all, so it also covers the choice of the plain
    // constructor.
    const Case cases[] = {
        {{}, "[game] new Overloads()"},
        {{std::string("tip")}, "[game] new Overloads(String) \"tip\""},
        {{5}, "[game] new Overloads(int) 5"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(bridge->NewObject(kOverloads, c.args)) << c.expected;
        EXPECT_EQ(Recorded(), std::vector<std::string>{c.expected});
    }
}

// An override with a narrower result leaves the Java class with two self() methods, alike in name
// and parameters and different in result. Were they counted as rivals the call would be ambiguous;
// they must count as one, and the override must be the one that runs.
TEST_F(JniBridgeTest, ACovariantOverrideIsOneChoiceWithItsBridgeMethod) {
    JavaObjectPtr derived = Make("derived");
    JavaObjectPtr self = bridge->CallObject(derived, "self", {});
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[game] Derived.self()"});
    EXPECT_TRUE(self);
}

// The choice also says through which JNI function the result comes back: calling a method
// through the function of another result type is undefined (Android's CheckJNI aborts).
TEST_F(JniBridgeTest, EachResultTypeIsKnownFromTheChosenMethod) {
    using platform::jni::JavaType;
    struct Case {
        const char* method;
        std::vector<platform::jni::JniArg> args;
        JavaType type;
    };
    // The choice rests on the parameters, so twice needs an int among its arguments to be found,
    // while the others take none. The type is the declared one: nothing gives back null when
    // called and is still an Object method.
    const std::vector<Case> cases = {
        {"staticOnly", {}, JavaType::Void}, {"yes", {}, JavaType::Boolean},
        {"aByte", {}, JavaType::Byte},      {"aChar", {}, JavaType::Char},
        {"aShort", {}, JavaType::Short},    {"twice", {{platform::jni::JniArg::Kind::Int}}, JavaType::Int},
        {"aLong", {}, JavaType::Long},      {"aFloat", {}, JavaType::Float},
        {"aDouble", {}, JavaType::Double},  {"nothing", {}, JavaType::Object},
    };
    // This test works below the bridge, with the raw environment, so it loads the reflection data
    // and lets go of its references itself. The methods are looked up here and not run.
    JNIEnv* env = jnitest::Env();
    platform::jni::JniReflection reflection;
    ASSERT_TRUE(reflection.Load(env));
    // JNI's FindClass wants slashes in the name where the bridge's calls take dots. It returns a
    // local reference, which is released at the end of the test.
    jclass cls = env->FindClass("lacquerly/jnitest/Overloads");
    for (const Case& c : cases) {
        platform::jni::ChosenMethod chosen = platform::jni::ChooseOverload(env, reflection, cls, c.method, c.args,
                                                                           platform::jni::CallKind::Static, c.method);
        EXPECT_NE(chosen.id, nullptr) << c.method;
        EXPECT_EQ(chosen.result, c.type) << c.method;
    }
    env->DeleteLocalRef(cls);
    reflection.Release(env);
}

// A call whose result is not wanted must still go through the JNI function for its real result
// type. The record shows that each method ran, and the empty log that none of the calls was
// reported as a failure.
TEST_F(JniBridgeTest, ResultsOfEveryTypeCanBeDiscarded) {
    for (const char* method : {"yes", "aByte", "aChar", "aShort", "aLong", "aFloat", "aDouble"})
        bridge->CallStaticVoid(kOverloads, method, {});
    bridge->CallStaticVoid(kOverloads, "twice", {21});
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"[game] yes()", "[game] aByte()", "[game] aChar()",
                                                    "[game] aShort()", "[game] aLong()", "[game] aFloat()",
                                                    "[game] aDouble()", "[game] twice(int) 21"}));
    EXPECT_TRUE(platform::Log::Lines().empty()) << ::testing::PrintToString(platform::Log::Lines());
}

// The method fits the argument but gives an int. The bridge has to see this before the call,
// because a method that ran and then had its result refused would already have had its effects.
TEST_F(JniBridgeTest, AnObjectCallOnAMethodWithoutAnObjectResultCallsNothing) {
    EXPECT_FALSE(bridge->CallStaticObject(kOverloads, "twice", {4}));
    EXPECT_TRUE(Recorded().empty()) << "the method must not run when its result cannot be given";
    EXPECT_TRUE(platform::Log::ContainsSubstring("Overloads.twice gives no object"));
}

// The handle is empty just as it is after a failure; the recorded line is what shows that the
// method ran and really gave null.
TEST_F(JniBridgeTest, ANullResultIsAnEmptyHandle) {
    EXPECT_FALSE(bridge->CallStaticObject(kOverloads, "nothing", {}));
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[game] nothing()"});
}

// The Java side describes what it received, so the first call proves a true null and not some
// wrapper object. The second proves that a filled handle arrives as the object itself, with its
// own class.
TEST_F(JniBridgeTest, AnEmptyHandleReachesJavaAsNull) {
    JavaObjectPtr described = bridge->CallStaticObject(kOverloads, "describe", {JavaObjectPtr{}});
    EXPECT_EQ(bridge->StringValue(described), "null");
    described = bridge->CallStaticObject(kOverloads, "describe", {Make("derived")});
    EXPECT_EQ(bridge->StringValue(described), "lacquerly.jnitest.Overloads$Derived");
}

// --- Text

TEST_F(JniBridgeTest, TextCrossesBothWaysUnchanged) {
    // The text with a NUL is built with its length, 6 + 1 + 5 = 12, because a plain literal would
    // end at the NUL. The Japanese letters take three bytes each in UTF-8 and one UTF-16 unit in
    // Java.
    const std::vector<std::string> texts = {
        "",
        "Picture saved",
        "Zo\xC3\xAB \xF0\x9F\x92\x85",           // a letter outside ASCII and an emoji, beyond the basic plane
        std::string("before\0after", 12),        // JNI's modified UTF-8 would mangle NUL
        "\xE3\x83\x8D\xE3\x82\xA4\xE3\x83\xAB",  // Japanese for nail
    };
    for (const std::string& text : texts) {
        JavaObjectPtr echoed = bridge->CallStaticObject(kOverloads, "echo", {text});
        EXPECT_EQ(bridge->StringValue(echoed), text) << ::testing::PrintToString(text);
    }
    std::vector<std::string> lines = Recorded();
    // A failed call would also read as "", the same as the empty text, so the number of lines is
    // what proves that echo ran for every text.
    ASSERT_EQ(lines.size(), texts.size());
    // Three letters, a space and two units for the emoji make 6, although the same text is 9 bytes
    // long in UTF-8.
    EXPECT_EQ(lines[2], "[game] echo(String) 6 chars") << "the emoji is one UTF-16 surrogate pair";
    EXPECT_EQ(lines[3], "[game] echo(String) 12 chars");
}

// Both cases give an empty text, so a caller cannot tell them from a real empty String by the
// value; for an object of another class the log tells.
TEST_F(JniBridgeTest, TheTextOfSomethingElseIsEmpty) {
    EXPECT_EQ(bridge->StringValue(nullptr), "");
    EXPECT_EQ(bridge->StringValue(Make("derived")), "");
    EXPECT_TRUE(platform::Log::ContainsSubstring("not a java.lang.String"));
}

// --- Static fields

TEST_F(JniBridgeTest, StaticFieldsAreRead) {
    EXPECT_EQ(bridge->GetStaticInt(kOverloads, "COUNT"), 7);
    EXPECT_EQ(bridge->StringValue(bridge->GetStaticObject(kOverloads, "NAME")), "overloads");
    // A field that exists and holds null gives an empty handle without a log line, as the last
    // check of this test shows. A field that is missing gives the same handle and is logged.
    EXPECT_FALSE(bridge->GetStaticObject(kOverloads, "NOTHING"));
    EXPECT_EQ(bridge->GetStaticInt("android.widget.Toast", "LENGTH_LONG"), 1);
    EXPECT_EQ(bridge->StringValue(bridge->GetStaticObject("android.content.Intent", "ACTION_SEND")),
              "android.intent.action.SEND");
    EXPECT_TRUE(platform::Log::Lines().empty()) << ::testing::PrintToString(platform::Log::Lines());
}

// --- Failures: logged, nothing thrown, and the next call works

struct FailureCase {
    // One way for a call to fail and a piece of the line it must leave in the log.
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing: whatever they
    // need comes through the bridge and the object passed in.
    void (*act)(platform::AndroidBridge& bridge, const JavaObjectPtr& overloads);
    const char* logged;  // part of the logged line
};

class BridgeFailures : public JniBridgeTest, public ::testing::WithParamInterface<FailureCase> {};

// A handle the JNI bridge did not make.
class ForeignObject : public platform::JavaObject {};

// A failure is provoked, then the same object is used for an ordinary call. The second half
// matters because a Java exception left pending would spoil the JNI calls that follow, so the
// bridge must have cleared it by then.
TEST_P(BridgeFailures, AreLoggedAndLeaveTheBridgeWorking) {
    JavaObjectPtr overloads = NewOverloads();
    GetParam().act(*bridge, overloads);
    // The log is searched for a part of a line, so the table need not repeat the whole wording.
    EXPECT_TRUE(platform::Log::ContainsSubstring(GetParam().logged)) << ::testing::PrintToString(platform::Log::Lines());
    // In the JavaThrows case the method is entered and throws, and it writes no line of its own,
    // so the record is empty there too.
    EXPECT_TRUE(Recorded().empty()) << "nothing ran";
    bridge->CallVoid(overloads, "take", {std::string("after")});
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[game] take(String) \"after\""});
}

// The rows go from classes that cannot be found, through methods and constructors that do not fit
// or are called the wrong way, to handles the bridge cannot use and fields it cannot read. Where a
// result is due, the rows that check it expect an empty handle for an object and 0 for an int, so
// a 0 alone does not prove that a field was read.
INSTANTIATE_TEST_SUITE_P(
    Table, BridgeFailures,
    ::testing::Values(
        FailureCase{"MissingClass", [](auto& b, auto&) { EXPECT_FALSE(b.NewObject("com.example.Missing", {})); },
                    "finding class com.example.Missing: java.lang.ClassNotFoundException"},
        FailureCase{"MissingStaticClass", [](auto& b, auto&) { b.CallStaticVoid("com.example.Missing", "run", {}); },
                    "finding class com.example.Missing"},
        FailureCase{"MissingMethod", [](auto& b, auto& o) { b.CallVoid(o, "polish", {}); },
                    "no method lacquerly.jnitest.Overloads.polish takes ()"},
        FailureCase{"WrongArguments",
                    [](auto& b, auto& o) {
                        // No form of take has three parameters, so this fails on the number of
                        // arguments; the logged types show what was looked for.
                        b.CallVoid(o, "take", {1, 2, 3});
                    },
                    "no method lacquerly.jnitest.Overloads.take takes (int, int, int)"},
        FailureCase{"NoConstructorFits",
                    [](auto& b, auto&) {
                        // The class has constructors for nothing, for a text and for one int. A
                        // second int must not be dropped to make the last of these fit.
                        EXPECT_FALSE(b.NewObject(kOverloads, {1, 2}));
                    },
                    "no constructor of lacquerly.jnitest.Overloads takes (int, int)"},
        FailureCase{"PrivateMethod", [](auto& b, auto&) { b.CallStaticVoid(kOverloads, "hidden", {}); },
                    "no static method lacquerly.jnitest.Overloads.hidden takes ()"},
        FailureCase{"InstanceMethodCalledStatically",
                    [](auto& b, auto&) { b.CallStaticVoid(kOverloads, "instanceOnly", {}); },
                    "no static method lacquerly.jnitest.Overloads.instanceOnly"},
        FailureCase{"StaticMethodCalledOnAnObject", [](auto& b, auto& o) { b.CallVoid(o, "staticOnly", {}); },
                    "no method lacquerly.jnitest.Overloads.staticOnly"},
        FailureCase{"JavaThrows", [](auto& b, auto&) { b.CallStaticVoid(kOverloads, "fail", {}); },
                    "java.lang.IllegalStateException: broken on purpose"},
        FailureCase{"EmptyTarget", [](auto& b, auto&) { EXPECT_FALSE(b.CallObject(nullptr, "toString", {})); },
                    "toString called on an empty object"},
        FailureCase{"ForeignArgument",
                    [](auto& b, auto& o) { b.CallVoid(o, "take", {std::make_shared<ForeignObject>()}); },
                    "not from this bridge"},
        FailureCase{"MissingField", [](auto& b, auto&) { EXPECT_EQ(b.GetStaticInt(kOverloads, "MISSING"), 0); },
                    "finding the field lacquerly.jnitest.Overloads.MISSING: java.lang.NoSuchFieldException"},
        FailureCase{"InstanceField", [](auto& b, auto&) { EXPECT_EQ(b.GetStaticInt(kOverloads, "instanceValue"), 0); },
                    "the field lacquerly.jnitest.Overloads.instanceValue is not static"},
        FailureCase{"FieldOfAnotherType", [](auto& b, auto&) { EXPECT_EQ(b.GetStaticInt(kOverloads, "WIDE"), 0); },
                    "reading the int field lacquerly.jnitest.Overloads.WIDE: java.lang.IllegalArgumentException"},
        FailureCase{"MissingPlayerClassField",
                    [](auto& b, auto&) { EXPECT_FALSE(b.GetStaticObject("com.example.Missing", "currentActivity")); },
                    "finding class com.example.Missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
