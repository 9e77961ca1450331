# Shared settings and helpers for the project's targets.

add_library(morvek_warnings INTERFACE)
target_compile_options(morvek_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12's bounds warnings of the optimiser report std::string copies inlined from a precompiled
# <string> as out of bounds, false reports the same code without the precompiled header does not
# get. Real out-of-bounds accesses are what the sanitized build catches, at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(morvek_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overread
                           -Wno-stringop-overflow -Wno-restrict)
endif()

# A static library made of every .cpp in the given folders (not recursive). An empty set of
# folders still gives a linkable library.
function(morvek_library name)
    cmake_parse_arguments(ARG "QT" "" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
    set(cpp_sources ${sources})
    list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
    if(NOT cpp_sources)
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// no sources yet\n")
        list(APPEND sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE morvek_warnings)
    if(ARG_QT)
        morvek_window_code(${name})
    else()
        morvek_precompile(${name} domain OWN)
    endif()
endfunction()

# A library of window code: Qt's code generators, the Qt precompiled header, and in the sanitized
# build no optimisation. No fuzz target runs window code, and its tests spend their time in the
# toolkit and in the programs they start, so -O1 there would only lengthen the build (by a
# quarter of these files' compile time); the sanitizers check unoptimised code as closely.
function(morvek_window_code target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    morvek_precompile(${target} qt)
    if(MORVEK_SANITIZE)
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

# Precompiled headers. The standard library's, Qt's and the test framework's headers cost more
# to parse than most of our sources cost to compile, so each is parsed once per kind of target.
# Targets of one kind share their flags, and all but the first of a kind reuse the first one's
# precompiled header; `OWN` gives a target a header of its own (for flags its kind does not
# share).
set(MORVEK_PCH_STD <algorithm> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <vector>)
set(MORVEK_PCH_QT <QAction> <QApplication> <QCheckBox> <QComboBox> <QEvent> <QGroupBox>
    <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPushButton> <QRadioButton>
    <QTabWidget> <QTimer> <QVBoxLayout> <QWidget>)
set(MORVEK_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(morvek_precompile target kind)
    cmake_parse_arguments(ARG "OWN" "" "" ${ARGN})
    set(headers ${MORVEK_PCH_STD})
    if(kind MATCHES "qt")
        list(APPEND headers ${MORVEK_PCH_QT})
    endif()
    if(kind MATCHES "test")
        list(APPEND headers ${MORVEK_PCH_TEST})
    endif()
    get_property(owner GLOBAL PROPERTY MORVEK_PCH_OWNER_${kind})
    if(owner AND NOT ARG_OWN)
        target_precompile_headers(${target} REUSE_FROM ${owner})
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    if(NOT ARG_OWN)
        set_property(GLOBAL PROPERTY MORVEK_PCH_OWNER_${kind} ${target})
    endif()
endfunction()
