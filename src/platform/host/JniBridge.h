#pragma once
// JniBridge: the JavaBridge over JNI. On the phone it wraps the VM that loaded the game's
// library (JNI_OnLoad installs it); tests and tools start a VM of their own with CreateEmbedded.
//
// Methods are resolved through Java reflection on every call: among the public methods with the
// name, the right static-ness and as many parameters as arguments, the one every argument fits
// (String, String[], long, boolean, null, or an object of an assignable class) wins, an exact
// class match beating a superclass one. Each call works inside its own local-reference frame, so
// a long-running main thread never piles up references. Classes the calling thread's loader does
// not see are looked up through the context class loader of the thread that made the bridge
// (the phone's main thread sees the application's classes; threads attached later do not).
//
// Only compiled where jni.h is (QUORREL_HAVE_JNI). Main thread only, like every bridge.
#if defined(QUORREL_HAVE_JNI)

#include <jni.h>

#include <memory>
#include <string>

#include "platform/host/JavaBridge.h"

namespace Quorrel::Platform {

class JniBridge final : public JavaBridge {
 public:
  // Attaches the calling thread if it is not attached yet. Throws JavaError when the VM cannot
  // give this thread an environment or lacks the core reflection classes.
  explicit JniBridge(JavaVM* vm);
  ~JniBridge() override;
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  // Starts a VM in this process with the given class path, or reuses the one already running
  // (a process can hold one VM, and it keeps the class path it was started with). Needs libjvm
  // at link time, unlike the rest of the bridge.
  static std::unique_ptr<JniBridge> CreateEmbedded(const std::string& classPath);

  JavaVM* vm() const { return vm_; }

  JavaRef FindClass(std::string_view className) override;
  JavaValue GetStatic(const JavaRef& cls, std::string_view field) override;
  JavaValue CallStatic(const JavaRef& cls, std::string_view method, const JavaArgs& args) override;
  JavaValue Call(const JavaRef& object, std::string_view method, const JavaArgs& args) override;
  JavaRef New(const JavaRef& cls, const JavaArgs& args) override;
  void BindMessageSink(const JavaRef& cls) override;

  struct Reflection;  // the java.lang classes and member ids the bridge leans on

 private:
  JNIEnv* Env() const;
  JavaValue Invoke(const JavaRef& target, bool isStatic, std::string_view method, const JavaArgs& args);

  JavaVM* vm_;
  std::unique_ptr<Reflection> reflect_;
};

}  // namespace Quorrel::Platform

#endif  // QUORREL_HAVE_JNI
