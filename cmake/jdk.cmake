# The JDK: javac and jar build qavjava.jar; only its JNI headers are used by
# the native side, which loads libjvm at run time and never links it.
find_package(Java 11 REQUIRED COMPONENTS Development)
include(UseJava)

# The JDK home behind javac (/usr/bin/javac is a chain of links into it).
get_filename_component(_kwb_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(_kwb_jdk_home "${_kwb_javac}" DIRECTORY)
get_filename_component(_kwb_jdk_home "${_kwb_jdk_home}" DIRECTORY)
find_path(KWB_JNI_INCLUDE_DIR jni.h
  HINTS "$ENV{JAVA_HOME}/include" "${_kwb_jdk_home}/include" /usr/lib/jvm/default-java/include
  NO_DEFAULT_PATH)
if(NOT KWB_JNI_INCLUDE_DIR)
  message(FATAL_ERROR "jni.h not found: install a JDK (tools/setup.sh) or set JAVA_HOME")
endif()

add_library(kwbjniheaders INTERFACE)
target_include_directories(kwbjniheaders SYSTEM INTERFACE "${KWB_JNI_INCLUDE_DIR}" "${KWB_JNI_INCLUDE_DIR}/linux")

# The flags of every jar's compile. javac's own machine compiles these few
# classes sooner with its quick compiler alone and the serial collector: a
# third less of each jar's time, twice over with the sanitizer pass.
set(KWB_JAVAC_FLAGS --release 11 -Xlint:all -Werror -J-XX:TieredStopAtLevel=1 -J-XX:+UseSerialGC)
