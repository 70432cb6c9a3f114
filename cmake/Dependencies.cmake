# Every dependency is a Debian 12 package; nothing is fetched at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(box2d REQUIRED CONFIG)
find_package(CURL REQUIRED)
# Photos are decoded with libjpeg directly: scaled while decoding, CMYK, EXIF orientation.
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
if(VYR_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(VYR_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()

# The font of every text; fonts-dejavu-core installs it here.
set(VYR_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder with DejaVuSans.ttf")
