# The installed layout and the Debian package, made by ./package:
#   /usr/bin                  venlorin, venlorin-record, venlorin-import
#   /usr/lib/venlorin         libvideo.so and the sound, record and glossary modules, opened by their paths
#                             from the program's own place (../lib/venlorin), so nothing needs an RPATH
#   /usr/share/venlorin       log.ini, the demo chapters (chapter 1 with its recordings), the error
#                             sound and the skins: what the learner's folder is laid out from; and
#                             the glossary (ecdict.sqlite), read where it is
#   /usr/share/applications, metainfo, icons, man, doc
set(VENLORIN_HOMEPAGE "https://github.com/venlorin/venlorin" CACHE STRING "The project's home page")
set(VENLORIN_PICTURES_URL "https://raw.githubusercontent.com/venlorin/venlorin/main/docs" CACHE STRING
    "Where the README's pictures are published, for the software centres")
set(VENLORIN_MAINTAINER "The Venlorin developers <venlorin@users.noreply.github.com>" CACHE STRING
    "The package's maintainer")

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(VENLORIN_SHARE share/venlorin)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

install(TARGETS venlorin venlorin-record venlorin-import RUNTIME DESTINATION bin)
# Loaded, never run: not executable, as Debian wants its shared objects.
install(TARGETS video venlorin_sound venlorin_record_module venlorin_glossary_module LIBRARY DESTINATION lib/venlorin
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_SOURCE_DIR}/data/log.ini ${VENLORIN_APP_DIR}/ecdict.sqlite DESTINATION ${VENLORIN_SHARE})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/res ${CMAKE_SOURCE_DIR}/data/Error_voice ${CMAKE_SOURCE_DIR}/data/skn
        DESTINATION ${VENLORIN_SHARE})
# Demo chapter 1's recordings, made by the build (cmake/record_demo.cmake), without the build's marker.
install(DIRECTORY ${VENLORIN_APP_DIR}/res/section1_Music DESTINATION ${VENLORIN_SHARE}/res
        PATTERN ".made-by-the-build" EXCLUDE)

set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/venlorin.desktop.in ${generated}/${VENLORIN_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/venlorin.metainfo.xml.in ${generated}/${VENLORIN_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${generated}/${VENLORIN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${generated}/${VENLORIN_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon: drawn as SVG, rendered to the sizes desktops look for.
set(icon_svg ${CMAKE_SOURCE_DIR}/packaging/venlorin.svg)
install(FILES ${icon_svg} DESTINATION share/icons/hicolor/scalable/apps RENAME ${VENLORIN_APP_ID}.svg)
set(generated_files "")
foreach(size 16 24 32 48 64 128 256)
  set(png ${generated}/icons/${size}x${size}/${VENLORIN_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND generated_files ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Compressed without a name or a time stamp, so that a rebuild gives the same bytes.
function(venlorin_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "${GZIP} -9 -n -c \"$1\" > \"$2\"" sh ${source} ${target}
    DEPENDS ${source} VERBATIM)
  set(generated_files ${generated_files} ${target} PARENT_SCOPE)
endfunction()

foreach(page venlorin venlorin-record venlorin-import)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/${page}.1.in ${generated}/man/${page}.1 @ONLY)
  venlorin_gzip(${generated}/man/${page}.1 ${generated}/man/${page}.1.gz)
  install(FILES ${generated}/man/${page}.1.gz DESTINATION share/man/man1)
endforeach()

execute_process(COMMAND date -u -R -d "${VENLORIN_RELEASE_DATE}" OUTPUT_VARIABLE VENLORIN_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${generated}/changelog @ONLY)
venlorin_gzip(${generated}/changelog ${generated}/changelog.gz)
install(FILES ${generated}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/venlorin)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME venlorin)

add_custom_target(venlorin_package_files ALL DEPENDS ${generated_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME venlorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/cpack)
set(CPACK_PACKAGE_CONTACT ${VENLORIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for writing English sentences from Chinese prompts")
# The synopsis is the summary above; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Venlorin shows a Chinese prompt and you write the English sentence; the
trainer checks it and shows word by word and letter by letter what went
wrong. Sentences can be read aloud from recordings or by offline speech
synthesis, dictated with a slow replay, imported from your own TSV, CSV,
JSON, subtitle or text files, and reviewed on a spaced-repetition schedule
kept in a learning record.
.
The package holds the trainer, venlorin-import (a chapter from your own
sentences) and venlorin-record (MP3 recordings of a chapter's answers).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# xz: the glossary's 66 MB go in as about 23 MB.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VENLORIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins and its translations are loaded at run time, so no library names them;
# Chinese needs a font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei")
# Carries the study between the learner's computers; any file sync does.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "syncthing")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
