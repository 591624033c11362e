# The data build: text sources in assets/ become BMP, level, MOD and WAV files,
# which kzatool packs into data/<slot>.kza next to the program.
#
#   assets/gfx/*.pic    -> picbuild  -> <name>.bmp   -> data/gfx.kza
#   assets/maps/*.lvl   -> levelc    -> <name>.bin   -> data/maps.kza
#   assets/music/*.score-> modwriter -> <name>.mod   -> data/music.kza
#   assets/sound/*.sfx  -> sfxsynth  -> <name>.wav   -> data/sound.kza
#
# A slot is built once its tool exists in tools/ and it has sources. Every
# other file in a slot's asset folder (palettes, shared parts) is a dependency
# of all its outputs, so editing one rebuilds what may use it.

set(GRUMOK_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(GRUMOK_GEN_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GRUMOK_DATA_DIR})

set(GRUMOK_ARCHIVES "")

function(grumok_data_slot slot tool src_ext out_ext)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tools/${tool}.cpp)
    return()
  endif()
  set(asset_dir ${PROJECT_SOURCE_DIR}/assets/${slot})
  file(GLOB sources CONFIGURE_DEPENDS ${asset_dir}/*.${src_ext})
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE shared_inputs CONFIGURE_DEPENDS ${asset_dir}/*)
  set(out_dir ${GRUMOK_GEN_DIR}/${slot})
  file(MAKE_DIRECTORY ${out_dir})
  set(outputs "")
  foreach(src ${sources})
    get_filename_component(name ${src} NAME)
    string(REGEX REPLACE "\\.${src_ext}$" "" name ${name})
    set(out ${out_dir}/${name}.${out_ext})
    add_custom_command(OUTPUT ${out}
      COMMAND ${tool} ${src} ${out}
      DEPENDS ${tool} ${shared_inputs}
      WORKING_DIRECTORY ${asset_dir}
      COMMENT "${tool} ${slot}/${name}.${out_ext}"
      VERBATIM)
    list(APPEND outputs ${out})
    # The alternative picture set (NAME_1) is every picture recoloured by a
    # shades file, when the slot has one.
    if(EXISTS ${asset_dir}/classic.shades)
      set(alt ${out_dir}/${name}_1.${out_ext})
      add_custom_command(OUTPUT ${alt}
        COMMAND ${tool} --shades ${asset_dir}/classic.shades ${src} ${alt}
        DEPENDS ${tool} ${shared_inputs}
        WORKING_DIRECTORY ${asset_dir}
        COMMENT "${tool} ${slot}/${name}_1.${out_ext}"
        VERBATIM)
      list(APPEND outputs ${alt})
    endif()
  endforeach()
  set(archive ${GRUMOK_DATA_DIR}/${slot}.kza)
  add_custom_command(OUTPUT ${archive}
    COMMAND kzatool pack ${archive} ${outputs}
    DEPENDS kzatool ${outputs}
    COMMENT "kzatool pack data/${slot}.kza"
    VERBATIM)
  set(GRUMOK_ARCHIVES ${GRUMOK_ARCHIVES} ${archive} PARENT_SCOPE)
endfunction()

if(EXISTS ${PROJECT_SOURCE_DIR}/tools/kzatool.cpp)
  grumok_data_slot(gfx picbuild pic bmp)
  grumok_data_slot(maps levelc lvl bin)
  grumok_data_slot(music modwriter score mod)
  grumok_data_slot(sound sfxsynth sfx wav)
endif()

add_custom_target(data ALL DEPENDS ${GRUMOK_ARCHIVES})

# The contact sheets: the tile sheet enlarged with every tile's number, class
# and plane, then every other picture; contactsheet_1.bmp shows the
# alternative set.
if(TARGET contactsheet AND TARGET picbuild)
  file(GLOB _pics CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/gfx/*.pic)
  set(_sheet_targets "")
  foreach(suffix "" "_1")
    if(suffix STREQUAL "_1" AND NOT EXISTS ${PROJECT_SOURCE_DIR}/assets/gfx/classic.shades)
      continue()
    endif()
    set(_others "")
    foreach(src ${_pics})
      get_filename_component(name ${src} NAME_WE)
      if(NOT name STREQUAL "blocks" AND NOT name STREQUAL "font")
        list(APPEND _others ${GRUMOK_GEN_DIR}/gfx/${name}${suffix}.bmp)
      endif()
    endforeach()
    set(_sheet ${PROJECT_BINARY_DIR}/contactsheet${suffix}.bmp)
    set(_inputs ${GRUMOK_GEN_DIR}/gfx/blocks${suffix}.bmp ${GRUMOK_GEN_DIR}/gfx/font${suffix}.bmp ${_others})
    add_custom_command(OUTPUT ${_sheet}
      COMMAND contactsheet ${_sheet} ${_inputs}
      DEPENDS contactsheet ${_inputs}
      COMMENT "contactsheet contactsheet${suffix}.bmp"
      VERBATIM)
    list(APPEND _sheet_targets ${_sheet})
  endforeach()
  add_custom_target(contactsheets ALL DEPENDS ${_sheet_targets})
  # After the data target, so the pictures are not built twice at once.
  add_dependencies(contactsheets data)
endif()

# The overview of every level, overview/levelNN.bmp: the whole map on the
# background the game shows behind it (levelrender -level picks it).
if(TARGET levelrender AND TARGET levelc AND TARGET picbuild)
  file(GLOB _levels CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/maps/level[0-9][0-9].lvl)
  set(_backs "")
  foreach(back back back2 back3 back4)
    list(APPEND _backs ${GRUMOK_GEN_DIR}/gfx/${back}.bmp)
  endforeach()
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/overview)
  set(_overviews "")
  foreach(src ${_levels})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "^level0?" "" number ${name})
    set(out ${PROJECT_BINARY_DIR}/overview/${name}.bmp)
    add_custom_command(OUTPUT ${out}
      COMMAND levelrender -level ${number} ${GRUMOK_GEN_DIR}/maps/${name}.bin ${GRUMOK_GEN_DIR}/gfx/blocks.bmp ${out}
      DEPENDS levelrender ${GRUMOK_GEN_DIR}/maps/${name}.bin ${GRUMOK_GEN_DIR}/gfx/blocks.bmp ${_backs}
      COMMENT "levelrender overview/${name}.bmp"
      VERBATIM)
    list(APPEND _overviews ${out})
  endforeach()
  add_custom_target(overviews ALL DEPENDS ${_overviews})
  # After the data target, so the maps and pictures are not built twice at once.
  add_dependencies(overviews data)
endif()

# The test map is also a loose file, maps/test.bin, so that `grumok -t` plays it.
if(EXISTS ${PROJECT_SOURCE_DIR}/tools/levelc.cpp AND EXISTS ${PROJECT_SOURCE_DIR}/assets/maps/test.lvl)
  file(GLOB _maps_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/maps/*)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/maps/test.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/maps
    COMMAND levelc ${PROJECT_SOURCE_DIR}/assets/maps/test.lvl ${PROJECT_BINARY_DIR}/maps/test.bin
    DEPENDS levelc ${_maps_inputs}
    COMMENT "levelc maps/test.bin"
    VERBATIM)
  add_custom_target(testmap ALL DEPENDS ${PROJECT_BINARY_DIR}/maps/test.bin)
endif()

# The shipped replays, which the title's attract mode plays, beside the program
# as loose files replays/levelNN.rpl.
file(GLOB GRUMOK_REPLAYS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/replays/*.rpl)
set(GRUMOK_REPLAY_COPIES "")
foreach(src ${GRUMOK_REPLAYS})
  get_filename_component(name ${src} NAME)
  set(out ${PROJECT_BINARY_DIR}/replays/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src}
    COMMENT "replays/${name}"
    VERBATIM)
  list(APPEND GRUMOK_REPLAY_COPIES ${out})
endforeach()
add_custom_target(replays ALL DEPENDS ${GRUMOK_REPLAY_COPIES})
