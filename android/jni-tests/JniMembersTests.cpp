// Every JNI signature string the bridge writes names a member that exists: each entry of
// the table resolves on its class, the Android ones on the stand-ins and the game's own
// Java side.
#include <gtest/gtest.h>

#include <string>

#include "JniTestSupport.h"
#include "platform/android/JniMembers.h"

namespace {

using platform::jni::Member;
using platform::jni::MemberKind;

std::string NameOf(const Member& m) { return std::string(m.className) + "." + m.name + m.signature; }

class JniMembersTest : public ::testing::TestWithParam<Member> {};

TEST_P(JniMembersTest, ResolvesOnItsClass) {
    const Member& member = GetParam();
    JNIEnv* env = jnitest::Env();
    ASSERT_NE(env, nullptr);
    jclass cls = env->FindClass(member.className);
    if (env->ExceptionCheck()) env->ExceptionClear();
    ASSERT_NE(cls, nullptr) << "no class " << member.className;
    jmethodID id = member.kind == MemberKind::StaticMethod ? env->GetStaticMethodID(cls, member.name, member.signature)
                                                           : env->GetMethodID(cls, member.name, member.signature);
    bool threw = env->ExceptionCheck();
    if (threw) env->ExceptionClear();
    EXPECT_FALSE(threw) << NameOf(member) << " does not resolve";
    EXPECT_NE(id, nullptr) << NameOf(member) << " does not resolve";
    env->DeleteLocalRef(cls);
}

// A constructor is "<init>" and a method is not, or JNI looks in the wrong place.
TEST_P(JniMembersTest, ConstructorsAreNamedInit) {
    const Member& member = GetParam();
    EXPECT_EQ(member.kind == MemberKind::Constructor, std::string(member.name) == "<init>") << NameOf(member);
}

INSTANTIATE_TEST_SUITE_P(EveryMember, JniMembersTest,
                         ::testing::ValuesIn(platform::jni::AllMembers().begin(), platform::jni::AllMembers().end()),
                         [](const ::testing::TestParamInfo<Member>& info) {
                             std::string name = std::string(info.param.className) + "_" + info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
