# Third-party libraries, all from Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(CJSON REQUIRED IMPORTED_TARGET libcjson)
find_package(box2d REQUIRED)

# TinyXML (version 1) has neither a CMake config nor a pkg-config file on Debian.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(kt_tinyxml INTERFACE)
target_include_directories(kt_tinyxml INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(kt_tinyxml INTERFACE ${TINYXML_LIBRARY})
target_compile_definitions(kt_tinyxml INTERFACE TIXML_USE_STL)

add_library(kt_deps INTERFACE)
target_link_libraries(kt_deps INTERFACE
  PkgConfig::JSONCPP PkgConfig::CJSON kt_tinyxml CURL::libcurl ZLIB::ZLIB box2d::box2d Threads::Threads)
