include(GoogleTest)
# zerka_modul(<name> [BAGIMLI deps...] [PCH headers...])
# One static library from src/*.cpp with public headers in include/, a test executable from
# test/*.cpp, and labelled test executables from test/gpu/*.cpp ("gpu") and test/pencere/*.cpp
# ("pencere"). GLSL sources in shaders/ are compiled to bin/shader/<file>.spv.
function(zerka_modul ad)
  cmake_parse_arguments(M "" "" "BAGIMLI;PCH" ${ARGN})
  file(GLOB kaynaklar CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(kaynaklar)
    add_library(${ad} STATIC ${kaynaklar})
    target_include_directories(${ad} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${ad} PUBLIC ${M_BAGIMLI})
    target_compile_options(${ad} PRIVATE -Wall -Wextra)
    if(M_PCH)
      target_precompile_headers(${ad} PRIVATE ${M_PCH})
    endif()
  else()
    add_library(${ad} INTERFACE)
    target_include_directories(${ad} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${ad} INTERFACE ${M_BAGIMLI})
  endif()

  zerka_shaderlar(${ad})

  _zerka_test(${ad} "${CMAKE_CURRENT_SOURCE_DIR}/test" test "" "${M_PCH}")
  _zerka_test(${ad} "${CMAKE_CURRENT_SOURCE_DIR}/test/gpu" gpu_test gpu "${M_PCH}")
  _zerka_test(${ad} "${CMAKE_CURRENT_SOURCE_DIR}/test/pencere" pencere_test pencere "${M_PCH}")
endfunction()

function(_zerka_test ad klasor son etiket pch)
  file(GLOB testler CONFIGURE_DEPENDS ${klasor}/*.cpp)
  if(NOT testler)
    return()
  endif()
  set(hedef ${ad}_${son})
  add_executable(${hedef} ${testler})
  # Tests may make and read exchange files with the kernel's own toolkits.
  target_link_libraries(${hedef} PRIVATE ${ad} GTest::gtest GTest::gtest_main GTest::gmock zerka_occt_degisim)
  target_include_directories(${hedef} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/test)
  target_compile_options(${hedef} PRIVATE -Wall -Wextra)
  # GPU and windowed tests fail on any Vulkan validation report (modules above the renderer).
  if(etiket AND TARGET zerka_vk_dogrulama_denetimi)
    target_link_libraries(${hedef} PRIVATE zerka_vk_dogrulama_denetimi)
  endif()
  if(pch)
    # The library's header is precompiled with -fPIC; an executable's -fPIE would reject it.
    target_precompile_headers(${hedef} REUSE_FROM ${ad})
    target_compile_options(${hedef} PRIVATE -fPIC)
  endif()
  # One label per test: the module's name, or "gpu" / "pencere" for those kinds (gtest discovery
  # flattens a list of labels into separate properties).
  set(etiket_ad ${ad})
  if(etiket)
    set(etiket_ad ${etiket})
  endif()
  # Windowed tests share one X display and read back what it shows, so they run one at a time.
  set(kilit)
  if(etiket STREQUAL "pencere")
    set(kilit RESOURCE_LOCK x_ekrani)
  endif()
  gtest_discover_tests(${hedef} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${ZERKA_BIN_DIR}
                       PROPERTIES LABELS ${etiket_ad} ${kilit} DISCOVERY_TIMEOUT 60)
endfunction()

# GLSL in shaders/ -> bin/shader/<name>.<stage>.spv; the module's library depends on them.
function(zerka_shaderlar ad)
  file(GLOB kaynaklar CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.vert ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.frag
       ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.comp ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.geom)
  if(NOT kaynaklar)
    return()
  endif()
  set(ciktilar)
  foreach(k ${kaynaklar})
    get_filename_component(isim ${k} NAME)
    set(cikti ${ZERKA_BIN_DIR}/shader/${isim}.spv)
    add_custom_command(OUTPUT ${cikti}
      COMMAND ${GLSLC} --target-env=vulkan1.2 -O -I ${CMAKE_CURRENT_SOURCE_DIR}/shaders -MD -MF ${cikti}.d
              ${k} -o ${cikti}
      DEPENDS ${k} DEPFILE ${cikti}.d COMMENT "glslc ${isim}" VERBATIM)
    list(APPEND ciktilar ${cikti})
  endforeach()
  add_custom_target(${ad}_shaderlar ALL DEPENDS ${ciktilar})
  add_dependencies(${ad} ${ad}_shaderlar)
  zerka_program_parcasi(${ad}_shaderlar)
endfunction()

# zerka_program_parcasi(<targets...>): what the program needs at run time (the program, its reader,
# shaders, plug-ins). The target `zerka_program` builds these and nothing else; scripts/run uses it.
function(zerka_program_parcasi)
  set_property(GLOBAL APPEND PROPERTY ZERKA_PROGRAM_PARCALARI ${ARGN})
endfunction()

# zerka_bench(<name> <source> deps...): a benchmark program in bin/, never run as a test.
function(zerka_bench ad kaynak)
  add_executable(${ad} ${kaynak})
  target_link_libraries(${ad} PRIVATE ${ARGN})
  target_compile_options(${ad} PRIVATE -Wall -Wextra)
endfunction()
