# arfolyam_core_layer(<folder> SEES <folders below it> LINKS <libraries> SOURCES <files>)
# Makes the static library arfolyam_<folder> of one core folder. Its sources
# see, as "<folder>/X.h", only their own folder and the folders named after
# SEES: a directory of links to them is its only include path into the tree.
function(arfolyam_core_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SEES;LINKS;SOURCES")
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  foreach(seen ${folder} ${layer_SEES})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${seen} ${view}/${seen} SYMBOLIC)
  endforeach()
  add_library(arfolyam_${folder} STATIC ${layer_SOURCES})
  target_include_directories(arfolyam_${folder} PRIVATE ${view})
  target_link_libraries(arfolyam_${folder} PUBLIC ${layer_LINKS})
endfunction()
