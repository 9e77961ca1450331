# Installing the suite as a Linux desktop program (`cmake --install`, CMAKE_INSTALL_PREFIX and
# DESTDIR honoured) and the Debian package made from the same rules (CPack).
#
# The installed suite folder is the portable one: <prefix>/lib/morvek holds StartTolvix and
# Tolvix_Suite/ with the launcher, its registry and the converter's program folder Rendomat/
# (rendomat, rendomat-cli, lang/, data/, profiles/). The programs find their folders beside
# their resolved executables as always; <prefix>/bin holds links to them, and a small script
# for the starter, which looks for the suite below its working folder. The install marks each
# program folder, so the programs keep their settings in the user's folder.

set(MORVEK_SUITE_DIR lib/morvek)
set(MORVEK_LAUNCHER_DIR ${MORVEK_SUITE_DIR}/Tolvix_Suite)
set(MORVEK_CONVERTER_DIR ${MORVEK_LAUNCHER_DIR}/Rendomat)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS StartTolvix RUNTIME DESTINATION ${MORVEK_SUITE_DIR})
install(TARGETS Tolvix RUNTIME DESTINATION ${MORVEK_LAUNCHER_DIR})
install(TARGETS rendomat rendomat-cli RUNTIME DESTINATION ${MORVEK_CONVERTER_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lang ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/profiles
        DESTINATION ${MORVEK_CONVERTER_DIR} PATTERN .keep EXCLUDE)

# The registry names the converter's folder relative to the launcher's, as the source file
# does, so that the installed tree works wherever it was put (DESTDIR, CPack's staging folder).
install(FILES ${CMAKE_SOURCE_DIR}/tolvix/tolvix.ini DESTINATION ${MORVEK_LAUNCHER_DIR})
# The marker that makes an installed program keep its settings in the user's folder, whoever
# runs it: write permission cannot tell, as the superuser may write anywhere.
install(FILES ${packaging}/morvek-installed DESTINATION ${MORVEK_LAUNCHER_DIR})
install(FILES ${packaging}/morvek-installed DESTINATION ${MORVEK_CONVERTER_DIR})

# Relative links, so that the tree works wherever it is unpacked.
file(MAKE_DIRECTORY ${packaging_build}/bin)
foreach(link rendomat rendomat-cli)
    file(CREATE_LINK ../${MORVEK_CONVERTER_DIR}/${link} ${packaging_build}/bin/${link} SYMBOLIC)
endforeach()
file(CREATE_LINK ../${MORVEK_LAUNCHER_DIR}/Tolvix ${packaging_build}/bin/Tolvix SYMBOLIC)
install(FILES ${packaging_build}/bin/rendomat ${packaging_build}/bin/rendomat-cli
              ${packaging_build}/bin/Tolvix DESTINATION bin)
install(PROGRAMS ${packaging}/StartTolvix DESTINATION bin)

# Menu entries, icons, the software-centre record, the manual page and the shell completion.
install(FILES ${packaging}/example.morvek.rendomat.desktop ${packaging}/example.morvek.tolvix.desktop
        DESTINATION share/applications)
install(FILES ${packaging}/example.morvek.rendomat.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging}/icons/morvek-rendomat.svg ${packaging}/icons/morvek-tolvix.svg
        DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${packaging}/icons/png/${size}x${size}/morvek-rendomat.png
                  ${packaging}/icons/png/${size}x${size}/morvek-tolvix.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
# The completion comes from the tool's own option table, so that it offers every option the
# tool takes.
add_custom_command(OUTPUT ${packaging_build}/rendomat-cli.bash-completion
    COMMAND rendomat-cli --bash-completion > ${packaging_build}/rendomat-cli.bash-completion
    DEPENDS rendomat-cli
    COMMENT "Writing the bash completion of rendomat-cli")
install(FILES ${packaging_build}/rendomat-cli.bash-completion
        DESTINATION share/bash-completion/completions RENAME rendomat-cli)

# Debian wants the manual pages and the change log compressed, reproducibly (no name, no time).
set(compressed)
foreach(source rendomat-cli.1 rendomat.1 Tolvix.1 StartTolvix.1 changelog)
    add_custom_command(OUTPUT ${packaging_build}/${source}.gz
        COMMAND gzip -9nc ${packaging}/${source} > ${packaging_build}/${source}.gz
        DEPENDS ${packaging}/${source}
        COMMENT "Compressing ${source}")
    list(APPEND compressed ${packaging_build}/${source}.gz)
endforeach()
add_custom_target(install_files ALL
    DEPENDS ${compressed} ${packaging_build}/rendomat-cli.bash-completion)
install(FILES ${packaging_build}/rendomat-cli.1.gz ${packaging_build}/rendomat.1.gz
              ${packaging_build}/Tolvix.1.gz ${packaging_build}/StartTolvix.1.gz
        DESTINATION share/man/man1)
install(FILES ${packaging}/copyright ${packaging_build}/changelog.gz DESTINATION share/doc/morvek)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvek Software")
set(CPACK_PACKAGE_CONTACT "Morvek Software <packages@morvek.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch video converter and launcher for ffmpeg")
set(CPACK_PACKAGE_DESCRIPTION "Morvek Rendomat converts batches of video and audio files with the
ffmpeg program into AVI (nine video codecs or the copied stream) or MPEG
(VCD, SVCD, DVD or custom settings), with profiles, file lists, a file
information window and a command-line tool, rendomat-cli. The Morvek Tolvix
Suite launcher starts it from a small window of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.morvek.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not link but run or load: the encoder, the MediaInfo library (opened at
# run time), and the toolkit's display plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, libmediainfo0v5, qt6-qpa-plugins")
# bash-completion loads the completion of rendomat-cli installed below share/.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, bash-completion")
include(CPack)
