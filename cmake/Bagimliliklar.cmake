# Third-party dependencies: Debian packages, plus Dear ImGui and VMA built by scripts/setup.
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenMP REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Vulkan REQUIRED)
find_package(glfw3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Eigen3 REQUIRED NO_MODULE)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(OpenCASCADE REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)

find_program(GLSLC glslc REQUIRED)

set(ZERKA_DEPS_CACHE "$ENV{HOME}/.cache/zerkacad-deps" CACHE PATH "Folder of the dependencies built by scripts/setup")
file(GLOB _vma_dirs LIST_DIRECTORIES true "${ZERKA_DEPS_CACHE}/vma-*")
file(GLOB _imgui_dirs LIST_DIRECTORIES true "${ZERKA_DEPS_CACHE}/imgui-*")
list(SORT _vma_dirs)
list(SORT _imgui_dirs)
list(POP_BACK _vma_dirs ZERKA_VMA_DIR)
list(POP_BACK _imgui_dirs ZERKA_IMGUI_DIR)
if(NOT ZERKA_VMA_DIR OR NOT ZERKA_IMGUI_DIR)
  message(FATAL_ERROR "VMA or Dear ImGui missing in ${ZERKA_DEPS_CACHE}: run scripts/setup")
endif()

add_library(zerka_vma INTERFACE)
target_include_directories(zerka_vma SYSTEM INTERFACE ${ZERKA_VMA_DIR}/include)
target_link_libraries(zerka_vma INTERFACE Vulkan::Vulkan)

add_library(zerka_imgui STATIC IMPORTED GLOBAL)
set_target_properties(zerka_imgui PROPERTIES IMPORTED_LOCATION ${ZERKA_IMGUI_DIR}/lib/libimgui.a)
target_include_directories(zerka_imgui SYSTEM INTERFACE ${ZERKA_IMGUI_DIR}/include)
target_link_libraries(zerka_imgui INTERFACE glfw Vulkan::Vulkan Freetype::Freetype)

# Dear ImGui's headers alone, for value types such as ImVec2 in modules that draw nothing.
add_library(zerka_imgui_baslik INTERFACE)
target_include_directories(zerka_imgui_baslik SYSTEM INTERFACE ${ZERKA_IMGUI_DIR}/include)

# stb (image write, image, truetype) as installed by libstb-dev.
add_library(zerka_stb INTERFACE)
target_include_directories(zerka_stb SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(zerka_stb INTERFACE stb)

# OpenCASCADE's modelling toolkits, which every program links.
add_library(zerka_occt INTERFACE)
target_include_directories(zerka_occt SYSTEM INTERFACE ${OpenCASCADE_INCLUDE_DIR})
target_link_libraries(zerka_occt INTERFACE
  TKernel TKMath TKG2d TKG3d TKGeomBase TKBRep TKGeomAlgo TKTopAlgo TKPrim TKBO TKBool TKShHealing
  TKMesh TKHLR TKFillet TKOffset TKFeat)
# Its data-exchange toolkits (STEP, IGES, STL, the XCAF documents), which bring its visualisation
# and image toolkits along: only the exchange module, the reader program, tests and benchmarks link
# them, so that the program's start does not map them.
add_library(zerka_occt_degisim INTERFACE)
target_link_libraries(zerka_occt_degisim INTERFACE zerka_occt
  TKCDF TKLCAF TKCAF TKXCAF TKXSBase TKSTEPBase TKSTEPAttr TKSTEP209 TKSTEP TKIGES TKXDESTEP TKXDEIGES
  TKSTL TKRWMesh TKService TKV3d)
