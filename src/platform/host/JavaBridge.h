#pragma once
// JavaBridge: the game's way into the Java classes of the phone host (adverts, analytics,
// toasts). Classes are found by their full dotted name; methods and constructors are chosen by
// name and by the boxed arguments given, the way Java picks an overload, so callers never spell
// JNI signatures. Every failure (a class or method that is not there, a Java exception) is
// thrown as JavaError with a message naming the class and member.
//
// There is at most one bridge per process: the phone's library installs a JNI bridge when the VM
// loads it; desktop builds install none, and the game's host adapters take that to mean "not on
// the phone". Main thread only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quorrel::Platform {

// A Java object or class kept alive by the bridge for as long as any copy of its JavaRef lives.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
};
using JavaRef = std::shared_ptr<JavaObject>;

using JavaStringArray = std::vector<std::string>;

// A boxed argument or result. As an argument std::monostate is Java null; as a result it is
// void or null. Integers pass as Java long (int results widen to it). Strings are UTF-8 here
// and UTF-16 on the Java side.
using JavaValue = std::variant<std::monostate, bool, int64_t, std::string, JavaStringArray, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // "com.ferrowind.VantorHelper"; nested classes as "a.b.Outer$Inner".
  virtual JavaRef FindClass(std::string_view className) = 0;
  // A public static field of the class (boolean, int, long, String, String[] or any object).
  virtual JavaValue GetStatic(const JavaRef& cls, std::string_view field) = 0;
  virtual JavaValue CallStatic(const JavaRef& cls, std::string_view method, const JavaArgs& args) = 0;
  virtual JavaValue Call(const JavaRef& object, std::string_view method, const JavaArgs& args) = 0;
  virtual JavaRef New(const JavaRef& cls, const JavaArgs& args) = 0;

  // Binds the class's `static native void sendMessageToGame(String object, String method,
  // String message)` so Java can reach game objects through HostMessages.
  virtual void BindMessageSink(const JavaRef& cls) = 0;

  // The process's bridge, or null off the phone.
  static JavaBridge* Current();
  // Replaces the bridge (an empty pointer removes it). Handles made by the old bridge must not
  // be used with another one.
  static void Install(std::unique_ptr<JavaBridge> bridge);
};

// Typed reads of a result; a result of another kind is a JavaError naming `what`.
bool JavaBool(const JavaValue& value, std::string_view what);
const std::string& JavaString(const JavaValue& value, std::string_view what);
const JavaStringArray& JavaStrings(const JavaValue& value, std::string_view what);
int64_t JavaLong(const JavaValue& value, std::string_view what);
// A non-null object.
const JavaRef& JavaObjectRef(const JavaValue& value, std::string_view what);

}  // namespace Quorrel::Platform
