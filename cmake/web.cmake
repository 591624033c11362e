# The browser build (emcmake cmake -DGRUMOK_WEB_DEPS=...): SDL is emscripten's
# own, zlib and libmodplug come from tools/web/build-deps.sh. They stand in
# for the pkg-config targets of the desktop build under the same names.
set(GRUMOK_WEB_DEPS "" CACHE PATH "zlib and libmodplug built for WebAssembly (include/, lib/)")
if(NOT EXISTS "${GRUMOK_WEB_DEPS}/lib/libz.a" OR NOT EXISTS "${GRUMOK_WEB_DEPS}/lib/libmodplug.a")
  message(FATAL_ERROR "GRUMOK_WEB_DEPS must name the output of tools/web/build-deps.sh")
endif()
add_library(PkgConfig::ZLIB INTERFACE IMPORTED)
target_include_directories(PkgConfig::ZLIB INTERFACE ${GRUMOK_WEB_DEPS}/include)
target_link_libraries(PkgConfig::ZLIB INTERFACE ${GRUMOK_WEB_DEPS}/lib/libz.a)
add_library(PkgConfig::MODPLUG INTERFACE IMPORTED)
target_include_directories(PkgConfig::MODPLUG INTERFACE ${GRUMOK_WEB_DEPS}/include/libmodplug)
target_link_libraries(PkgConfig::MODPLUG INTERFACE ${GRUMOK_WEB_DEPS}/lib/libmodplug.a)
add_library(PkgConfig::SDL INTERFACE IMPORTED)

# The game's nested frame loops sleep in the pacer's wait (asyncify), the
# saved files live in IndexedDB, and the page's script (pre.js) fetches the
# data and mounts that folder before main runs.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
add_link_options(-sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tools/web/pre.js")
