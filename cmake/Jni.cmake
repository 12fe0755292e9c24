# The JNI side of the host bridge. Optional for the game on the desktop, required for the tests:
# test_host starts a Java VM and drives the bridge against stand-in Java classes.
# Included from the top CMakeLists.txt after the tests are added.

if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # Debian's javac is a chain of links into /usr/lib/jvm/<jdk>/bin; the JDK is the folder above bin.
  find_program(QUORREL_JAVAC_LINK javac)
  if(QUORREL_JAVAC_LINK)
    file(REAL_PATH "${QUORREL_JAVAC_LINK}" javac_real)
    get_filename_component(javac_bin "${javac_real}" DIRECTORY)
    get_filename_component(detected_java_home "${javac_bin}" DIRECTORY)
    set(JAVA_HOME "${detected_java_home}" CACHE PATH "JDK used for the JNI bridge")
  endif()
endif()
if(JAVA_HOME)
  set(ENV{JAVA_HOME} "${JAVA_HOME}")
endif()

# Only the VM library: the headless JDK has no AWT, which find_package(JNI) asks for by default.
find_package(JNI COMPONENTS JVM)

if(NOT JNI_FOUND)
  if(QUORREL_TESTS)
    message(FATAL_ERROR "The tests need a JDK for the JNI bridge test: install openjdk-17-jdk-headless "
                        "(scripts/test does) or set JAVA_HOME.")
  endif()
  message(STATUS "No JDK found: building without the JNI host bridge")
  return()
endif()

# The bridge sources sit in the platform folder like everything else and compile to nothing
# without this definition. Only headers are linked here: the game never starts a VM.
target_compile_definitions(quorrel_platform PUBLIC QUORREL_HAVE_JNI)
target_link_libraries(quorrel_platform PUBLIC JNI::JNI)

if(TARGET test_host)
  find_program(QUORREL_JAVAC javac HINTS "${JAVA_HOME}/bin" "$ENV{JAVA_HOME}/bin" REQUIRED)

  set(java_src "${CMAKE_SOURCE_DIR}/tests/host/java")
  set(java_out "${CMAKE_BINARY_DIR}/tests/host/java-classes")
  file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS "${java_src}/*.java")
  add_custom_command(
    OUTPUT "${java_out}/.stamp"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${java_out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${java_out}"
    COMMAND "${QUORREL_JAVAC}" --release 17 -Xlint:all -Werror -encoding UTF-8 -d "${java_out}" ${java_sources}
    COMMAND "${CMAKE_COMMAND}" -E touch "${java_out}/.stamp"
    DEPENDS ${java_sources}
    COMMENT "Compiling the Java stand-ins of the host"
    VERBATIM)
  add_custom_target(test_host_java DEPENDS "${java_out}/.stamp")
  add_dependencies(test_host test_host_java)

  # Only this test links libjvm; the VM finds its own libraries relative to it. The platform
  # library is named first so libjvm follows the code that calls into it on the link line (g++
  # links with --as-needed).
  target_link_libraries(test_host PRIVATE quorrel_platform JNI::JVM)
  get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  set_property(TARGET test_host APPEND PROPERTY BUILD_RPATH "${jvm_dir}")
  target_compile_definitions(test_host PRIVATE QUORREL_TEST_JAVA_CLASSPATH="${java_out}")
endif()
