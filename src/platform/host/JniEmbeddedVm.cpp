#if defined(QUORREL_HAVE_JNI)

// Kept apart from JniBridge.cpp: this is the only code that needs libjvm itself, so programs
// that never start a VM (the game, the phone library) do not link against it.
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/JniBridge.h"

namespace Quorrel::Platform {

std::unique_ptr<JniBridge> JniBridge::CreateEmbedded(const std::string& classPath) {
  static std::mutex starting;
  std::lock_guard lock(starting);
  JavaVM* vm = nullptr;
  jsize running = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &running) != JNI_OK) throw JavaError("cannot ask for the running Java VM");
  if (running == 0) {
    std::vector<std::string> options = {
        "-Djava.class.path=" + classPath,
        "-Xrs",                // the VM leaves SIGINT, SIGTERM and SIGQUIT to the program
        "-XX:-UsePerfData",    // no hsperfdata files in /tmp
        "-XX:+UseSerialGC",    // one GC thread is plenty for a bridge
        "-Xmx64m",
    };
    std::vector<JavaVMOption> vmOptions;
    for (std::string& o : options) vmOptions.push_back(JavaVMOption{o.data(), nullptr});
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(vmOptions.size());
    init.options = vmOptions.data();
    init.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init);
    if (rc != JNI_OK) throw JavaError("cannot start a Java VM (JNI error " + std::to_string(rc) + ")");
  }
  return std::make_unique<JniBridge>(vm);
}

}  // namespace Quorrel::Platform

#endif  // QUORREL_HAVE_JNI
