/*
 * Picks the Java member for a call in two passes over what reflection lists. CollectFits keeps the
 * members whose name, placement and parameters suit the arguments, then MostSpecific looks for one
 * that beats the rest. ChooseOverload drives both, logs when nothing fits or no fit wins, and
 * turns the winner into a method id with its result type. The candidates hold local references, so
 * they live on the calling thread and only until ChooseOverload returns.
 */
#include "platform/android/JniOverloads.h"

#include <utility>
#include <vector>

#include "platform/android/JniFailure.h"
#include "platform/android/JniRefs.h"
#include "platform/android/JniText.h"

namespace platform::jni {
namespace {

// Move-only, because both references are LocalRefs: whichever vector holds the candidate deletes
// them.
struct Candidate {
    LocalRef<jobject> member;           // a java.lang.reflect.Method or Constructor
    LocalRef<jobjectArray> parameters;  // its parameter types
    bool isBridge = false;
};

// Serves one choice on one thread. It keeps a reference to the reflection ids and a view of the
// arguments, so both must outlive it.
class Chooser {
public:
    Chooser(JNIEnv* env, const JniReflection& r, std::span<const JniArg> args, CallKind kind)
        : env_(env), r_(r), args_(args), kind_(kind) {}

    // The members of `cls` that take the arguments; false when reflection itself failed.
    bool CollectFits(jclass cls, std::string_view name, std::vector<Candidate>& fits) {
        // getMethods includes inherited public methods, while getConstructors lists only the
        // class's own public constructors.
        LocalRef<jobjectArray> members(
            env_, static_cast<jobjectArray>(env_->CallObjectMethod(
                      cls, kind_ == CallKind::Constructor ? r_.classGetConstructors : r_.classGetMethods)));
        if (JniFailed(env_, "listing a class's members") || !members) return false;
        jsize count = env_->GetArrayLength(members.get());
        for (jsize i = 0; i < count; ++i) {
            LocalRef<jobject> member(env_, env_->GetObjectArrayElement(members.get(), i));
            if (JniFailed(env_, "reading a class's members")) return false;
            // Constructors skip this test: they are already the only members listed, and `name`
            // plays no part in choosing them.
            if (kind_ != CallKind::Constructor && !NamedAndPlaced(member.get(), name)) continue;
            LocalRef<jobjectArray> parameters(env_, ParameterTypes(member.get()));
            // A member whose parameter types cannot be read is passed over, and the search goes on
            // with the rest.
            if (!parameters || !TakesArguments(parameters.get())) continue;
            bool isBridge = IsBridge(member.get());
            fits.push_back({std::move(member), std::move(parameters), isBridge});
        }
        return true;
    }

    // The one fit more specific than every other; null when there is none.
    const Candidate* MostSpecific(const std::vector<Candidate>& fits) {
        // Points into `fits`, so the vector must not change while the result is in use.
        const Candidate* best = nullptr;
        for (const Candidate& fit : fits) {
            bool beatsAll = true;
            for (const Candidate& other : fits) {
                // For a String argument, f(String) beats f(CharSequence), since String can be
                // assigned to CharSequence but not the other way round. With only f(CharSequence)
                // and f(Comparable) neither beats the other, and the result is null.
                if (&other != &fit && !AtLeastAsSpecific(fit, other)) beatsAll = false;
            }
            if (!beatsAll) continue;
            // Several can only all beat each other with equal parameter lists: prefer the
            // method over its bridge.
            if (!best || (best->isBridge && !fit.isBridge)) best = &fit;
        }
        return best;
    }

    // Tells the caller which JNI call form suits the result. Constructors, reference types and
    // types that could not be read all come out as Object.
    JavaType ResultType(const Candidate& chosen) {
        if (kind_ == CallKind::Constructor) return JavaType::Object;
        LocalRef<jclass> type(env_,
                              static_cast<jclass>(env_->CallObjectMethod(chosen.member.get(), r_.methodGetReturnType)));
        if (JniFailed(env_, "reading a method's result type") || !type) return JavaType::Object;
        // Java counts void as a primitive class, which is why "void" is found in the table below
        // and not treated as an object.
        if (!r_.IsPrimitive(env_, type.get())) return JavaType::Object;
        std::string name = r_.ClassName(env_, type.get());
        static constexpr std::pair<const char*, JavaType> kPrimitives[] = {
            {"void", JavaType::Void}, {"boolean", JavaType::Boolean}, {"byte", JavaType::Byte},
            {"char", JavaType::Char}, {"short", JavaType::Short},     {"int", JavaType::Int},
            {"long", JavaType::Long}, {"float", JavaType::Float},     {"double", JavaType::Double},
        };
        for (auto [spelling, javaType] : kPrimitives) {
            if (name == spelling) return javaType;
        }
        return JavaType::Object;
    }

private:
    // The name is compared first, so the modifiers are read only for methods that share it.
    bool NamedAndPlaced(jobject method, std::string_view name) {
        LocalRef<jstring> methodName(env_, static_cast<jstring>(env_->CallObjectMethod(method, r_.methodGetName)));
        if (JniFailed(env_, "reading a method's name")) return false;
        if (JavaStringText(env_, methodName.get()) != name) return false;
        jint modifiers = env_->CallIntMethod(method, r_.methodGetModifiers);
        if (JniFailed(env_, "reading a method's modifiers")) return false;
        // Both sides must agree: a static method is refused for an instance call, and an instance
        // method for a static call.
        return r_.IsStatic(env_, modifiers) == (kind_ == CallKind::Static);
    }

    jobjectArray ParameterTypes(jobject member) {
        jmethodID get = kind_ == CallKind::Constructor ? r_.constructorGetParameterTypes : r_.methodGetParameterTypes;
        auto parameters = static_cast<jobjectArray>(env_->CallObjectMethod(member, get));
        if (JniFailed(env_, "reading a member's parameter types")) return nullptr;
        return parameters;
    }

    // Only methods have isBridge; calling that id on a Constructor object would be invalid, so
    // constructors answer false first.
    bool IsBridge(jobject member) {
        if (kind_ == CallKind::Constructor) return false;
        jboolean bridge = env_->CallBooleanMethod(member, r_.methodIsBridge);
        return !JniFailed(env_, "asking whether a method is a bridge") && bridge;
    }

    bool TakesArguments(jobjectArray parameters) {
        // The counts must match exactly; with no arguments the loop below does not run, and a
        // member without parameters fits.
        if (env_->GetArrayLength(parameters) != static_cast<jsize>(args_.size())) return false;
        for (std::size_t i = 0; i < args_.size(); ++i) {
            LocalRef<jclass> type(env_, static_cast<jclass>(env_->GetObjectArrayElement(parameters, jsize(i))));
            if (JniFailed(env_, "reading a parameter type") || !Takes(type.get(), args_[i])) return false;
        }
        return true;
    }

    // Primitive and reference parameters are kept apart before anything else, so an int argument
    // is refused by long and by Integer alike.
    bool Takes(jclass parameter, const JniArg& arg) {
        bool primitive = r_.IsPrimitive(env_, parameter);
        switch (arg.kind) {
            case JniArg::Kind::Int: return primitive && r_.ClassName(env_, parameter) == "int";
            // The order matters: IsAssignableFrom asks whether its first class can be cast to its
            // second.
            case JniArg::Kind::String: return !primitive && env_->IsAssignableFrom(r_.stringClass, parameter);
            case JniArg::Kind::Object: return !primitive && env_->IsInstanceOf(arg.object, parameter);
            case JniArg::Kind::Null: return !primitive;
        }
        return false;
    }

    // Tests a against b position by position. Both lists have args_.size() entries, because
    // TakesArguments let them in. A type can be assigned to itself, so equal lists beat each other
    // both ways.
    bool AtLeastAsSpecific(const Candidate& a, const Candidate& b) {
        for (std::size_t i = 0; i < args_.size(); ++i) {
            LocalRef<jclass> mine(env_, static_cast<jclass>(env_->GetObjectArrayElement(a.parameters.get(), jsize(i))));
            LocalRef<jclass> theirs(env_, static_cast<jclass>(env_->GetObjectArrayElement(b.parameters.get(), jsize(i))));
            if (!env_->IsAssignableFrom(mine.get(), theirs.get())) return false;
        }
        return true;
    }

    JNIEnv* env_;
    const JniReflection& r_;
    std::span<const JniArg> args_;
    CallKind kind_;
};

}  // namespace

ChosenMethod ChooseOverload(JNIEnv* env, const JniReflection& reflection, jclass cls, std::string_view name,
                            std::span<const JniArg> args, CallKind kind, std::string_view what) {
    Chooser chooser(env, reflection, args, kind);
    std::vector<Candidate> fits;
    if (!chooser.CollectFits(cls, name, fits)) return {};
    if (fits.empty()) {
        // An empty list is logged here because CollectFits logs only failed JNI calls, not a plain
        // lack of matches.
        LogFailure("no " + std::string(what) + " takes " + DescribeArgs(env, reflection, args));
        return {};
    }
    const Candidate* chosen = chooser.MostSpecific(fits);
    if (!chosen) {
        LogFailure(std::string(what) + " is ambiguous for " + DescribeArgs(env, reflection, args));
        return {};
    }
    // A method id is not a reference, so it stays usable after the candidates' local references
    // are deleted on return.
    ChosenMethod result{env->FromReflectedMethod(chosen->member.get()), chooser.ResultType(*chosen)};
    if (JniFailed(env, "taking the chosen method") || !result.id) return {};
    return result;
}

std::string DescribeArgs(JNIEnv* env, const JniReflection& reflection, std::span<const JniArg> args) {
    std::string text = "(";
    for (const JniArg& arg : args) {
        // A length above 1 means something follows the opening bracket, so an int and a null give
        // "(int, null)".
        if (text.size() > 1) text += ", ";
        switch (arg.kind) {
            case JniArg::Kind::Int: text += "int"; break;
            case JniArg::Kind::String: text += "String"; break;
            case JniArg::Kind::Null: text += "null"; break;
            case JniArg::Kind::Object: {
                // Shows the run-time class, the same one Takes tests against. An Object argument
                // must not hold null here; Kind::Null stands for that.
                LocalRef<jclass> cls(env, env->GetObjectClass(arg.object));
                text += reflection.ClassName(env, cls.get());
                break;
            }
        }
    }
    return text + ")";
}

}  // namespace platform::jni
