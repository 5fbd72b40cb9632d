# Installs the headers, both libraries, a CMake package and a pkg-config file,
# so that a host can write find_package(Redavudeva CONFIG REQUIRED) and link
# Redavudeva::Redavudeva, or build with `pkg-config --cflags --libs redavudeva`;
# and the manual (docs/) in the documentation folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS Redavudeva HUEKIT EXPORT RedavudevaTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/redavudeva DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_BINARY_DIR}/include/redavudeva/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/redavudeva)
install(EXPORT RedavudevaTargets NAMESPACE Redavudeva::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Redavudeva)
configure_package_config_file(cmake/RedavudevaConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/RedavudevaConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Redavudeva)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/RedavudevaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/RedavudevaConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/RedavudevaConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Redavudeva)

# pkg-config: the prefix is found from the file's own folder (${pcfiledir}),
# so that `cmake --install --prefix` anywhere gives a file that points there.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(REDAVUDEVA_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
    string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
    set(REDAVUDEVA_PC_PREFIX "\${pcfiledir}/${to_prefix}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(REDAVUDEVA_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(REDAVUDEVA_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
configure_file(cmake/redavudeva.pc.in ${CMAKE_CURRENT_BINARY_DIR}/redavudeva.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/redavudeva.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The manual, as Markdown pages (docs/README.md is its index), and the changes.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md")
install(FILES CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
