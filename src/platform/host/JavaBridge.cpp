/*
 * Keeps the process's one bridge and provides the checked reads of a JavaValue. The typed readers
 * all go through Expect, which either returns the wanted alternative or throws a JavaError naming
 * what was found instead.
 */
#include "platform/host/JavaBridge.h"

namespace Quorrel::Platform {

namespace {

std::unique_ptr<JavaBridge>& Slot() {
  static std::unique_ptr<JavaBridge> bridge;
  return bridge;
}

const char* KindName(const JavaValue& value) {
  // The case numbers follow the order of alternatives in JavaValue; reordering the variant means
  // renumbering them.
  switch (value.index()) {
    case 0: return "void or null";
    case 1: return "a boolean";
    case 2: return "an integer";
    case 3: return "a String";
    case 4: return "a String[]";
    default: return "an object";
  }
}

template <class T>
const T& Expect(const JavaValue& value, std::string_view what, const char* wanted) {
  // The reference points into value, so it must not outlive the value passed in.
  if (const T* v = std::get_if<T>(&value)) return *v;
  throw JavaError(std::string(what) + ": expected " + wanted + ", got " + KindName(value));
}

}  // namespace

JavaBridge* JavaBridge::Current() { return Slot().get(); }

void JavaBridge::Install(std::unique_ptr<JavaBridge> bridge) { Slot() = std::move(bridge); }

bool JavaBool(const JavaValue& value, std::string_view what) { return Expect<bool>(value, what, "a boolean"); }

const std::string& JavaString(const JavaValue& value, std::string_view what) {
  return Expect<std::string>(value, what, "a String");
}

const JavaStringArray& JavaStrings(const JavaValue& value, std::string_view what) {
  return Expect<JavaStringArray>(value, what, "a String[]");
}

int64_t JavaLong(const JavaValue& value, std::string_view what) { return Expect<int64_t>(value, what, "an integer"); }

const JavaRef& JavaObjectRef(const JavaValue& value, std::string_view what) {
  const JavaRef& ref = Expect<JavaRef>(value, what, "an object");
  // An empty JavaRef still holds the object alternative, so Expect lets it through and null needs
  // its own test.
  if (!ref) throw JavaError(std::string(what) + ": expected an object, got null");
  return ref;
}

}  // namespace Quorrel::Platform
