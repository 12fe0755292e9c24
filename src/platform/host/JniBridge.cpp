/*
 * Carries out bridge calls through JNI and Java reflection, built only where QUORREL_HAVE_JNI is
 * defined. Constructing the bridge fills a Reflection table of classes and method ids, which later
 * calls use to search a class for a public member that fits. A call resolves its handle, opens a
 * LocalFrame, prepares the arguments, picks the member, calls it according to its declared return
 * type and boxes the result. Check turns a pending Java exception into a JavaError along the way.
 * In the other direction, SendMessageToGame puts what Java sends into the HostMessages queue.
 */
#if defined(QUORREL_HAVE_JNI)

#include "platform/host/JniBridge.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/host/HostMessages.h"
#include "platform/host/Utf16.h"

namespace Quorrel::Platform {

namespace {

// Also the version asked for in GetEnv, so it should stay in step with what JNI_OnLoad returns.
constexpr jint kVersion = JNI_VERSION_1_6;
constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// A Java object or class held by a global reference; label names it in error messages.
class JniHandle final : public JavaObject {
 public:
  // Takes over the global reference: the caller makes it with NewGlobalRef and must not delete it.
  JniHandle(JavaVM* vm, jobject global, std::string label) : vm_(vm), ref_(global), label_(std::move(label)) {}
  ~JniHandle() override {
    JNIEnv* env = nullptr;
    // A thread the VM does not know cannot free it; the reference then lives as long as the VM.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), kVersion) == JNI_OK && env) env->DeleteGlobalRef(ref_);
  }
  // A copy would delete the same global reference twice; sharing goes through JavaRef instead.
  JniHandle(const JniHandle&) = delete;
  JniHandle& operator=(const JniHandle&) = delete;

  jobject ref() const { return ref_; }
  const std::string& label() const { return label_; }

 private:
  // The VM pointer is kept, not a JNIEnv, because a JNIEnv is valid only on its own thread and the
  // handle may be released on another.
  JavaVM* vm_;
  jobject ref_;
  std::string label_;
};

// Frees the local references made during its lifetime when it goes out of scope, also when a
// JavaError is thrown. Native code that does not return to Java would otherwise pile them up.
// Whatever must outlive the frame has to be a global reference or a plain C++ value.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    // A failed push leaves an OutOfMemoryError pending, which is cleared before throwing. The
    // destructor does not run after a throw here, so no frame is popped that was never pushed.
    if (env_->PushLocalFrame(capacity) != JNI_OK) {
      env_->ExceptionClear();
      throw JavaError("the Java VM is out of memory for local references");
    }
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

// A null Java string becomes an empty one; callers that must tell the two apart test for null
// first, as Box does.
std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  // Copies the units straight into our buffer, so there is no borrowed pointer to release
  // afterwards.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

// The caller must have cleared the exception first, since this calls back into Java. If toString
// itself throws, that second exception is cleared too and a fixed text is returned.
std::string Describe(JNIEnv* env, jthrowable error) {
  jclass cls = env->GetObjectClass(error);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  if (toString) {
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (!env->ExceptionCheck()) return FromJava(env, text);
  }
  env->ExceptionClear();
  return "a Java exception that cannot describe itself";
}

// Turns a pending Java exception into a JavaError; the VM is left with none pending.
void Check(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  jthrowable error = env->ExceptionOccurred();
  // Must come before Describe: JNI forbids most calls while an exception is pending.
  env->ExceptionClear();
  std::string text = Describe(env, error);
  env->DeleteLocalRef(error);
  throw JavaError(what + ": " + text);
}

jstring ToJava(JNIEnv* env, std::string_view text, const std::string& what) {
  const std::u16string units = Utf8ToUtf16(text);
  // Goes through UTF-16 because NewStringUTF expects JNI's modified UTF-8, which encodes
  // characters beyond the basic plane differently. The length is given in 16-bit units, so one
  // such character counts as 2.
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  Check(env, what);
  return s;
}

// Guards the downcast: an empty JavaRef or one made by another kind of bridge is a JavaError. The
// result is borrowed, so the caller's JavaRef must stay alive while it is used.
const JniHandle& HandleOf(const JavaRef& ref, const std::string& what) {
  if (!ref) throw JavaError(what + ": the Java handle is null");
  const auto* handle = dynamic_cast<const JniHandle*>(ref.get());
  if (!handle) throw JavaError(what + ": the handle was not made by the JNI bridge");
  return *handle;
}

// The unnamed jclass is there because the bound Java method is static. It runs on whichever Java
// thread made the call and does nothing but queue; null strings arrive as empty ones.
void SendMessageToGame(JNIEnv* env, jclass, jstring object, jstring method, jstring message) {
  // Nothing may unwind into the VM; the only failure possible here is running out of memory.
  try {
    HostMessages::Post(FromJava(env, object), FromJava(env, method), FromJava(env, message));
  } catch (const std::exception&) {
  }
}

// Android's jni.h declares the first parameter of AttachCurrentThread as JNIEnv**, the desktop
// JDK's as void**, hence the two forms.
jint AttachThread(JavaVM* vm, JNIEnv** env) {
#if defined(__ANDROID__)
  return vm->AttachCurrentThread(env, nullptr);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// The kinds overload matching tells apart. Strings, string arrays and handles are all Object and
// are matched by their runtime class.
enum class ArgKind { Null, Bool, Long, Object };

struct PreparedArg {
  jvalue value{};
  ArgKind kind = ArgKind::Null;
  jclass cls = nullptr;  // runtime class of an Object argument
};

}  // namespace

// The classes, primitive types and method ids that calls need, looked up once by Load and only
// read after that.
struct JniBridge::Reflection {
  std::vector<jobject> globals;  // everything below that is a reference, freed with the bridge

  jclass classClass = nullptr;
  jclass stringClass = nullptr;
  jclass stringArrayClass = nullptr;
  jobject booleanType = nullptr;
  jobject intType = nullptr;
  jobject longType = nullptr;
  jobject voidType = nullptr;
  jobject loader = nullptr;  // context class loader of the thread that made the bridge; may be null

  // Method ids are not references, so they are not listed in globals; they stay valid as long as
  // their class is loaded.
  jmethodID getMethods = nullptr;
  jmethodID getConstructors = nullptr;
  jmethodID getField = nullptr;
  jmethodID getName = nullptr;
  jmethodID isAssignableFrom = nullptr;
  jmethodID isPrimitive = nullptr;
  jmethodID methodName = nullptr;
  jmethodID methodParameters = nullptr;
  jmethodID methodReturn = nullptr;
  jmethodID methodModifiers = nullptr;
  jmethodID constructorParameters = nullptr;
  jmethodID fieldType = nullptr;
  jmethodID fieldModifiers = nullptr;
  jmethodID loadClass = nullptr;

  // Turns a local reference into a global one owned by globals. The lookup that produced local has
  // already run when this is entered, so its exception, if it threw, is still pending and is
  // reported first.
  jobject Keep(JNIEnv* env, jobject local, const char* what) {
    Check(env, std::string("Java bridge set-up, ") + what);
    if (!local) throw JavaError(std::string("Java bridge set-up: ") + what + " is missing");
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) throw JavaError("Java bridge set-up: out of memory");
    globals.push_back(global);
    return global;
  }
  jclass Class(JNIEnv* env, const char* name) { return static_cast<jclass>(Keep(env, env->FindClass(name), name)); }
  // The Class object of a primitive cannot be found by name with FindClass; it is read from the
  // TYPE field of the box class, so java/lang/Integer gives the type of int.
  jobject PrimitiveType(JNIEnv* env, const char* boxName) {
    jclass box = env->FindClass(boxName);
    Check(env, std::string("Java bridge set-up, ") + boxName);
    jfieldID type = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    Check(env, std::string("Java bridge set-up, ") + boxName + ".TYPE");
    jobject value = env->GetStaticObjectField(box, type);
    env->DeleteLocalRef(box);
    return Keep(env, value, boxName);
  }
  static jmethodID Method(JNIEnv* env, jclass cls, const char* name, const char* signature, bool isStatic = false) {
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
    Check(env, std::string("Java bridge set-up, method ") + name);
    return id;
  }

  void Load(JNIEnv* env) {
    // The reflection classes found below are needed only to look up ids; their local references go
    // when this frame is popped.
    LocalFrame frame(env, 16);
    classClass = Class(env, "java/lang/Class");
    stringClass = Class(env, "java/lang/String");
    stringArrayClass = Class(env, "[Ljava/lang/String;");
    booleanType = PrimitiveType(env, "java/lang/Boolean");
    intType = PrimitiveType(env, "java/lang/Integer");
    longType = PrimitiveType(env, "java/lang/Long");
    voidType = PrimitiveType(env, "java/lang/Void");

    getMethods = Method(env, classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    getConstructors = Method(env, classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    getField = Method(env, classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    getName = Method(env, classClass, "getName", "()Ljava/lang/String;");
    isAssignableFrom = Method(env, classClass, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    isPrimitive = Method(env, classClass, "isPrimitive", "()Z");

    jclass method = env->FindClass("java/lang/reflect/Method");
    Check(env, "Java bridge set-up, java.lang.reflect.Method");
    methodName = Method(env, method, "getName", "()Ljava/lang/String;");
    methodParameters = Method(env, method, "getParameterTypes", "()[Ljava/lang/Class;");
    methodReturn = Method(env, method, "getReturnType", "()Ljava/lang/Class;");
    methodModifiers = Method(env, method, "getModifiers", "()I");
    jclass constructor = env->FindClass("java/lang/reflect/Constructor");
    Check(env, "Java bridge set-up, java.lang.reflect.Constructor");
    constructorParameters = Method(env, constructor, "getParameterTypes", "()[Ljava/lang/Class;");
    jclass field = env->FindClass("java/lang/reflect/Field");
    Check(env, "Java bridge set-up, java.lang.reflect.Field");
    fieldType = Method(env, field, "getType", "()Ljava/lang/Class;");
    fieldModifiers = Method(env, field, "getModifiers", "()I");

    jclass classLoader = env->FindClass("java/lang/ClassLoader");
    Check(env, "Java bridge set-up, java.lang.ClassLoader");
    loadClass = Method(env, classLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jclass thread = env->FindClass("java/lang/Thread");
    Check(env, "Java bridge set-up, java.lang.Thread");
    jobject current = env->CallStaticObjectMethod(
        thread, Method(env, thread, "currentThread", "()Ljava/lang/Thread;", true));
    Check(env, "Java bridge set-up, Thread.currentThread");
    jobject contextLoader =
        env->CallObjectMethod(current, Method(env, thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;"));
    Check(env, "Java bridge set-up, getContextClassLoader");
    // Without a context loader the field stays null, and FindClass then relies on the JNI lookup
    // alone.
    if (contextLoader) loader = Keep(env, contextLoader, "the context class loader");
  }

  // Serves error messages and labels, so a failure gives a question mark instead of replacing the
  // error being reported.
  std::string ClassName(JNIEnv* env, jclass cls) const {
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      return "?";
    }
    std::string text = FromJava(env, name);
    env->DeleteLocalRef(name);
    return text;
  }

  // Converts each argument to a jvalue and notes its kind and class for matching. The objects made
  // here are local references in the caller's LocalFrame, so the result must be used before that
  // frame closes.
  std::vector<PreparedArg> Prepare(JNIEnv* env, const JavaArgs& args, const std::string& what) const {
    std::vector<PreparedArg> out(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      PreparedArg& a = out[i];
      const JavaValue& v = args[i];
      if (const auto* b = std::get_if<bool>(&v)) {
        a.kind = ArgKind::Bool;
        a.value.z = *b ? JNI_TRUE : JNI_FALSE;
      } else if (const auto* n = std::get_if<int64_t>(&v)) {
        a.kind = ArgKind::Long;
        a.value.j = static_cast<jlong>(*n);
      } else if (const auto* s = std::get_if<std::string>(&v)) {
        a.kind = ArgKind::Object;
        a.value.l = ToJava(env, *s, what);
        a.cls = stringClass;
      } else if (const auto* list = std::get_if<JavaStringArray>(&v)) {
        a.kind = ArgKind::Object;
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(list->size()), stringClass, nullptr);
        Check(env, what);
        for (size_t k = 0; k < list->size(); ++k) {
          jstring element = ToJava(env, (*list)[k], what);
          env->SetObjectArrayElement(array, static_cast<jsize>(k), element);
          // Released at once, so a list of 1000 strings does not hold 1000 local references; the
          // array keeps the elements alive.
          env->DeleteLocalRef(element);
          Check(env, what);
        }
        a.value.l = array;
        a.cls = stringArrayClass;
      } else if (const auto* ref = std::get_if<JavaRef>(&v); ref && *ref) {
        a.kind = ArgKind::Object;
        // Borrowed from the handle; the caller's JavaArgs keeps it alive during the call.
        a.value.l = HandleOf(*ref, what).ref();
        a.cls = env->GetObjectClass(a.value.l);
      }
      // monostate and an empty JavaRef stay Java null
    }
    return out;
  }

  // Describes the arguments for the error when no overload fits, for example (java.lang.String,
  // long, null).
  std::string ArgList(JNIEnv* env, const std::vector<PreparedArg>& args) const {
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
      if (i) text += ", ";
      switch (args[i].kind) {
        case ArgKind::Null: text += "null"; break;
        case ArgKind::Bool: text += "boolean"; break;
        case ArgKind::Long: text += "long"; break;
        case ArgKind::Object: text += ClassName(env, args[i].cls); break;
      }
    }
    return text + ")";
  }

  // How well one parameter type takes the argument: -1 not at all, 1 a wider class, 2 exactly.
  int FitOne(JNIEnv* env, jclass param, const PreparedArg& arg) const {
    // Null scores 0 for a reference parameter and cannot go into a primitive one. Booleans and
    // integers match only the primitives boolean and long: an integer does not fit a parameter of
    // type int, java.lang.Long or Object.
    switch (arg.kind) {
      case ArgKind::Null: return env->CallBooleanMethod(param, isPrimitive) ? -1 : 0;
      case ArgKind::Bool: return env->IsSameObject(param, booleanType) ? 2 : -1;
      case ArgKind::Long: return env->IsSameObject(param, longType) ? 2 : -1;
      case ArgKind::Object:
        if (env->IsSameObject(param, arg.cls)) return 2;
        return env->CallBooleanMethod(param, isAssignableFrom, arg.cls) ? 1 : -1;
    }
    return -1;
  }

  // Adds up the fit of each parameter; a wrong count or a single misfit rejects the member with
  // -1. For a string and a null, (String, Object) scores 2 + 0 = 2 and (Object, String) scores 1 +
  // 0 = 1.
  int Fit(JNIEnv* env, jobjectArray params, const std::vector<PreparedArg>& args) const {
    const jsize count = params ? env->GetArrayLength(params) : 0;
    if (static_cast<size_t>(count) != args.size()) return -1;
    int score = 0;
    for (jsize i = 0; i < count; ++i) {
      auto param = static_cast<jclass>(env->GetObjectArrayElement(params, i));
      const int one = FitOne(env, param, args[i]);
      env->DeleteLocalRef(param);
      if (one < 0) return -1;
      score += one;
    }
    return score;
  }

  // The best-fitting member of `members` (Methods or Constructors), as a local reference.
  jobject Pick(JNIEnv* env, jobjectArray members, bool constructors, std::string_view name, bool isStatic,
               const std::vector<PreparedArg>& args, const std::string& what) const {
    jobject best = nullptr;
    // Starting at -1 lets a member without parameters win with its score of 0, while a rejected
    // one cannot. Null is returned when nothing fits.
    int bestScore = -1;
    const jsize count = env->GetArrayLength(members);
    for (jsize i = 0; i < count; ++i) {
      jobject member = env->GetObjectArrayElement(members, i);
      // Constructors have no name or static flag to compare, so each is a candidate; methods must
      // match both.
      bool candidate = constructors;
      if (!constructors) {
        auto memberName = static_cast<jstring>(env->CallObjectMethod(member, methodName));
        const jint modifiers = env->CallIntMethod(member, methodModifiers);
        candidate = FromJava(env, memberName) == name && ((modifiers & kStaticModifier) != 0) == isStatic;
        env->DeleteLocalRef(memberName);
      }
      int score = -1;
      if (candidate) {
        auto params = static_cast<jobjectArray>(
            env->CallObjectMethod(member, constructors ? constructorParameters : methodParameters));
        score = Fit(env, params, args);
        env->DeleteLocalRef(params);
      }
      Check(env, what);
      // Strictly greater, so on a tie the member that came first in the reflected array stays
      // chosen. Java does not promise an order for that array, so callers should not lean on ties.
      if (score > bestScore) {
        if (best) env->DeleteLocalRef(best);
        best = member;
        bestScore = score;
      } else {
        env->DeleteLocalRef(member);
      }
    }
    return best;
  }

  // A Java result (or field value) as a boxed value; objects other than strings become handles.
  JavaValue Box(JNIEnv* env, JavaVM* vm, jobject obj, const std::string& what) const {
    // Java null becomes monostate whatever type was declared, so a null String differs from an
    // empty one here. Inside a String[] the difference is lost: null elements become empty text.
    if (!obj) return std::monostate{};
    if (env->IsInstanceOf(obj, stringClass)) return FromJava(env, static_cast<jstring>(obj));
    if (env->IsInstanceOf(obj, stringArrayClass)) {
      auto array = static_cast<jobjectArray>(obj);
      JavaStringArray list(static_cast<size_t>(env->GetArrayLength(array)));
      for (size_t k = 0; k < list.size(); ++k) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, static_cast<jsize>(k)));
        list[k] = FromJava(env, element);
        env->DeleteLocalRef(element);
      }
      return list;
    }
    jclass cls = env->GetObjectClass(obj);
    // A class is labelled by its name alone and an instance by "a " and its class name, so errors
    // show which was used. Boxed results such as java.lang.Integer also end up here and come back
    // as handles, not as integers.
    std::string label = env->IsSameObject(cls, classClass) ? ClassName(env, static_cast<jclass>(obj))
                                                           : "a " + ClassName(env, cls);
    // The local reference dies with the caller's LocalFrame, so the handle needs a global one of
    // its own.
    jobject global = env->NewGlobalRef(obj);
    if (!global) throw JavaError(what + ": out of memory");
    return JavaRef(std::make_shared<JniHandle>(vm, global, std::move(label)));
  }
};

JniBridge::JniBridge(JavaVM* vm) : vm_(vm), reflect_(std::make_unique<Reflection>()) {
  if (!vm_) throw JavaError("Java bridge set-up: no Java VM");
  JNIEnv* env = Env();
  try {
    reflect_->Load(env);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the references gathered up to
    // the failure are freed here.
    for (jobject g : reflect_->globals) env->DeleteGlobalRef(g);
    throw;
  }
}

// On a thread the VM does not know, the references are left in place, as in JniHandle; it does not
// attach the thread just to free them.
JniBridge::~JniBridge() {
  JNIEnv* env = nullptr;
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK || !env) return;
  for (jobject g : reflect_->globals) env->DeleteGlobalRef(g);
}

// Gives the calling thread's JNIEnv, attaching the thread if the VM does not know it yet. It is
// fetched anew for each bridge call and must not be stored, since another thread needs its own.
JNIEnv* JniBridge::Env() const {
  JNIEnv* env = nullptr;
  jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), kVersion);
  if (rc == JNI_EDETACHED) rc = AttachThread(vm_, &env);
  if (rc != JNI_OK || !env)
    throw JavaError("this thread cannot reach the Java VM (JNI error " + std::to_string(rc) + ")");
  return env;
}

JavaRef JniBridge::FindClass(std::string_view className) {
  const std::string what = "class " + std::string(className);
  if (className.empty()) throw JavaError("class name is empty");
  JNIEnv* env = Env();
  LocalFrame frame(env, 8);
  std::string slashed(className);
  // JNI wants slashes between packages: a.b.Outer$Inner becomes a/b/Outer$Inner, with the dollar
  // sign untouched.
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  auto cls = static_cast<jobject>(env->FindClass(slashed.c_str()));
  if (!cls && reflect_->loader) {
    // This thread's loader does not see it (the phone's later-attached threads see only the
    // system classes); the application's loader may.
    env->ExceptionClear();
    // loadClass takes the dotted name, so the original className is passed and not the slashed
    // one.
    cls = env->CallObjectMethod(reflect_->loader, reflect_->loadClass, ToJava(env, className, what));
  }
  // Covers both routes: the exception left by FindClass when there is no loader, or the one thrown
  // by loadClass.
  Check(env, what + " not found");
  if (!cls) throw JavaError(what + " not found");
  jobject global = env->NewGlobalRef(cls);
  if (!global) throw JavaError(what + ": out of memory");
  return std::make_shared<JniHandle>(vm_, global, std::string(className));
}

JavaValue JniBridge::GetStatic(const JavaRef& cls, std::string_view field) {
  JNIEnv* env = Env();
  const JniHandle& handle = HandleOf(cls, "static field " + std::string(field));
  const std::string what = handle.label() + "." + std::string(field);
  LocalFrame frame(env, 16);
  // A handle may hold an instance as well as a class; casting an instance to jclass and using it
  // would be undefined in JNI.
  if (!env->IsInstanceOf(handle.ref(), reflect_->classClass)) throw JavaError(what + ": the handle is not a class");
  auto owner = static_cast<jclass>(handle.ref());
  // getField sees public fields only, inherited ones included; for anything else it throws, which
  // the Check below reports.
  jobject reflected = env->CallObjectMethod(owner, reflect_->getField, ToJava(env, field, what));
  Check(env, what + " is not a public field");
  if ((env->CallIntMethod(reflected, reflect_->fieldModifiers) & kStaticModifier) == 0)
    throw JavaError(what + " is not static");
  auto type = static_cast<jclass>(env->CallObjectMethod(reflected, reflect_->fieldType));
  Check(env, what);
  jfieldID id = env->FromReflectedField(reflected);
  Check(env, what);
  // JNI has a separate getter for each primitive type, so the declared type decides which one is
  // called. An int is widened to int64_t.
  if (env->IsSameObject(type, reflect_->booleanType)) return env->GetStaticBooleanField(owner, id) == JNI_TRUE;
  if (env->IsSameObject(type, reflect_->intType)) return static_cast<int64_t>(env->GetStaticIntField(owner, id));
  if (env->IsSameObject(type, reflect_->longType)) return static_cast<int64_t>(env->GetStaticLongField(owner, id));
  // Stops byte, char, short, float and double here, because the object getter below must not be
  // used on a primitive field.
  if (env->CallBooleanMethod(type, reflect_->isPrimitive))
    throw JavaError(what + ": fields of type " + reflect_->ClassName(env, type) + " are not supported");
  jobject value = env->GetStaticObjectField(owner, id);
  Check(env, what);
  return reflect_->Box(env, vm_, value, what);
}

JavaValue JniBridge::CallStatic(const JavaRef& cls, std::string_view method, const JavaArgs& args) {
  return Invoke(cls, true, method, args);
}

JavaValue JniBridge::Call(const JavaRef& object, std::string_view method, const JavaArgs& args) {
  return Invoke(object, false, method, args);
}

// The shared path of Call and CallStatic: find the method by reflection on each call, then invoke
// it through its JNI id. Nothing is cached, so every call pays for the full search of the class's
// public methods.
JavaValue JniBridge::Invoke(const JavaRef& target, bool isStatic, std::string_view method, const JavaArgs& args) {
  JNIEnv* env = Env();
  const JniHandle& handle = HandleOf(target, "method " + std::string(method));
  const std::string what = handle.label() + "." + std::string(method);
  LocalFrame frame(env, 32);
  const Reflection& r = *reflect_;
  if (isStatic && !env->IsInstanceOf(handle.ref(), r.classClass)) throw JavaError(what + ": the handle is not a class");
  // For an instance the runtime class is searched, not a declared type. Calling a class handle
  // without isStatic therefore reaches the methods of java.lang.Class itself, such as getName.
  jclass cls = isStatic ? static_cast<jclass>(handle.ref()) : env->GetObjectClass(handle.ref());

  const std::vector<PreparedArg> prepared = r.Prepare(env, args, what);
  auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, r.getMethods));
  Check(env, what);
  jobject chosen = r.Pick(env, methods, false, method, isStatic, prepared, what);
  if (!chosen)
    throw JavaError(what + ": no public " + (isStatic ? "static " : "") + "method of that name takes " +
                    r.ArgList(env, prepared));
  // The reflected Method is turned into a JNI id so that the call can take raw jvalues without
  // boxing the primitives into Java objects.
  jmethodID id = env->FromReflectedMethod(chosen);
  auto returns = static_cast<jclass>(env->CallObjectMethod(chosen, r.methodReturn));
  Check(env, what);

  std::vector<jvalue> values;
  values.reserve(prepared.size());
  for (const PreparedArg& a : prepared) values.push_back(a.value);
  // A method without parameters gets a null argument array.
  const jvalue* argv = values.empty() ? nullptr : values.data();
  jobject self = handle.ref();

  // The JNI function called must match the declared return type, hence one branch for each
  // supported kind. Check follows each call before the result is used, since the value means
  // nothing while an exception is pending.
  if (env->IsSameObject(returns, r.voidType)) {
    if (isStatic) env->CallStaticVoidMethodA(cls, id, argv);
    else env->CallVoidMethodA(self, id, argv);
    Check(env, what);
    return std::monostate{};
  }
  if (env->IsSameObject(returns, r.booleanType)) {
    const jboolean b = isStatic ? env->CallStaticBooleanMethodA(cls, id, argv) : env->CallBooleanMethodA(self, id, argv);
    Check(env, what);
    return b == JNI_TRUE;
  }
  if (env->IsSameObject(returns, r.intType)) {
    const jint n = isStatic ? env->CallStaticIntMethodA(cls, id, argv) : env->CallIntMethodA(self, id, argv);
    Check(env, what);
    return static_cast<int64_t>(n);
  }
  if (env->IsSameObject(returns, r.longType)) {
    const jlong n = isStatic ? env->CallStaticLongMethodA(cls, id, argv) : env->CallLongMethodA(self, id, argv);
    Check(env, what);
    return static_cast<int64_t>(n);
  }
  // Refused before the call, so a method returning float, for instance, is never run and leaves no
  // side effects.
  if (env->CallBooleanMethod(returns, r.isPrimitive))
    throw JavaError(what + ": methods returning " + r.ClassName(env, returns) + " are not supported");
  jobject result = isStatic ? env->CallStaticObjectMethodA(cls, id, argv) : env->CallObjectMethodA(self, id, argv);
  Check(env, what);
  return r.Box(env, vm_, result, what);
}

JavaRef JniBridge::New(const JavaRef& cls, const JavaArgs& args) {
  JNIEnv* env = Env();
  const JniHandle& handle = HandleOf(cls, "constructor");
  const std::string what = "new " + handle.label();
  LocalFrame frame(env, 32);
  const Reflection& r = *reflect_;
  if (!env->IsInstanceOf(handle.ref(), r.classClass)) throw JavaError(what + ": the handle is not a class");
  auto owner = static_cast<jclass>(handle.ref());
  const std::vector<PreparedArg> prepared = r.Prepare(env, args, what);
  auto constructors = static_cast<jobjectArray>(env->CallObjectMethod(owner, r.getConstructors));
  Check(env, what);
  // The empty name and the static flag are ignored for constructors.
  jobject chosen = r.Pick(env, constructors, true, {}, false, prepared, what);
  if (!chosen) throw JavaError(what + ": no public constructor takes " + r.ArgList(env, prepared));
  jmethodID id = env->FromReflectedMethod(chosen);
  std::vector<jvalue> values;
  for (const PreparedArg& a : prepared) values.push_back(a.value);
  jobject made = env->NewObjectA(owner, id, values.empty() ? nullptr : values.data());
  Check(env, what);
  // Box gives back text for a java.lang.String, so constructing one ends in the error below; other
  // objects come back as handles.
  JavaValue boxed = r.Box(env, vm_, made, what);
  if (auto* ref = std::get_if<JavaRef>(&boxed)) return *ref;
  throw JavaError(what + ": made a String, which the bridge hands back as text, not a handle");
}

void JniBridge::BindMessageSink(const JavaRef& cls) {
  JNIEnv* env = Env();
  const JniHandle& handle = HandleOf(cls, "message sink");
  const std::string what = handle.label() + ".sendMessageToGame";
  if (!env->IsInstanceOf(handle.ref(), reflect_->classClass)) throw JavaError(what + ": the handle is not a class");
  // The name and signature must match the Java declaration exactly: three Strings in, void out.
  // They also have to agree with the parameters of SendMessageToGame, because the cast to void*
  // hides any mismatch from the compiler.
  JNINativeMethod natives[] = {{const_cast<char*>("sendMessageToGame"),
                                const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                reinterpret_cast<void*>(&SendMessageToGame)}};
  const jint rc = env->RegisterNatives(static_cast<jclass>(handle.ref()), natives, 1);
  // A class that does not declare the method raises a Java exception, caught here; a bare error
  // code is handled by the next test.
  Check(env, what);
  if (rc != JNI_OK) throw JavaError(what + ": cannot bind the native method (JNI error " + std::to_string(rc) + ")");
}

}  // namespace Quorrel::Platform

// The phone's VM calls this when it loads the game's library (which must keep the symbol: link
// the platform library with -Wl,-u,JNI_OnLoad or whole-archive).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  using namespace Quorrel::Platform;
  // A C++ exception must not cross into the VM. If set-up fails, the error is logged and no bridge
  // is installed.
  try {
    JavaBridge::Install(std::make_unique<JniBridge>(vm));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("host bridge: ") + e.what());
  }
  // Returned even when set-up failed, so the library still loads; an unsupported version would
  // make the VM reject it.
  return JNI_VERSION_1_6;
}

#endif  // QUORREL_HAVE_JNI
