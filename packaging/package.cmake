# The Debian package "talvomera-laptop" (tools/package.sh builds it with CPack): the program, the
# interpolation script where the configuration names it, the configuration template, the sample
# configuration file and the maintainer scripts that set up the installation on the laptop.
include(GNUInstallDirs)

# Only the program is installed: building the package does not build the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The sample configuration, generated from the exchange layout by the fixture script.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TALVOMERA_SAMPLE_CONFIGURATION ${CMAKE_BINARY_DIR}/sample/talvomera-sample.tvc)
add_custom_command(OUTPUT ${TALVOMERA_SAMPLE_CONFIGURATION}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sample
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make-tvc-fixtures.py --sample ${TALVOMERA_SAMPLE_CONFIGURATION}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-tvc-fixtures.py ${PROJECT_SOURCE_DIR}/tools/fixtures/sample_configuration.sql
        ${PROJECT_SOURCE_DIR}/exchange/download_struct.sql
    VERBATIM)
add_custom_target(talvomera_sample ALL DEPENDS ${TALVOMERA_SAMPLE_CONFIGURATION})

set(TALVOMERA_PACKAGE_DATA ${CMAKE_INSTALL_DATADIR}/talvomera-laptop)
set(TALVOMERA_PACKAGE_DOC ${CMAKE_INSTALL_DATADIR}/doc/talvomera-laptop)

install(TARGETS talvomera-laptop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/diagnostic/script.py DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/talvomera-laptop.conf.example ${CMAKE_CURRENT_LIST_DIR}/administrator.conf.example
    ${TALVOMERA_SAMPLE_CONFIGURATION}
    DESTINATION ${TALVOMERA_PACKAGE_DATA})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/talvomera-laptop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${TALVOMERA_PACKAGE_DOC})

# A native package's changelog is changelog.gz, its version the project's; Debian wants it and the
# manual page compressed reproducibly (gzip -n).
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/package/changelog @ONLY)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/package/changelog.gz)
set(manual_gz ${CMAKE_CURRENT_BINARY_DIR}/package/talvomera-laptop.1.gz)
add_custom_command(OUTPUT ${changelog_gz} ${manual_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/package
    COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/package/changelog > ${changelog_gz}
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/talvomera-laptop.1 > ${manual_gz}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/package/changelog ${CMAKE_CURRENT_LIST_DIR}/talvomera-laptop.1 VERBATIM)
add_custom_target(talvomera_package_docs ALL DEPENDS ${changelog_gz} ${manual_gz})
install(FILES ${changelog_gz} DESTINATION ${TALVOMERA_PACKAGE_DOC})
install(FILES ${manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME talvomera-laptop)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvomera-laptop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Strelvanix <support@strelvanix.by>")
set(CPACK_PACKAGE_VENDOR Strelvanix)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gas pressure-regulator diagnostics for a field laptop")
set(CPACK_PACKAGE_DESCRIPTION "TALVO-mera Laptop guides a gas technician through the diagnosis of\n\
gas pressure-regulating installations with a three-sensor pressure kit reached\n\
over Bluetooth LE. It keeps a local MariaDB database, runs diagnostic templates\n\
step by step with live charts, judges each check and exchanges configurations\n\
and results with a base station.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the shared-library scan cannot see: the QML modules and plugins the interface loads, the
# MySQL driver, the local server and the interpolation script's interpreter and modules.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, mariadb-server | default-mysql-server, mariadb-client | default-mysql-client, \
libqt5sql5-mysql, libqt5sql5-sqlite, qml-module-qtquick2, qml-module-qtquick-window2, qml-module-qtquick-controls, \
qml-module-qtquick-controls2, qml-module-qtquick-dialogs, qml-module-qtquick-layouts, qml-module-qtgraphicaleffects, \
qml-module-qt-labs-settings, qml-module-qt-labs-folderlistmodel, qml-module-qtqml-models2, \
qml-module-qtquick-virtualkeyboard, qtvirtualkeyboard-plugin, qt5-image-formats-plugins, \
python3, python3-numpy, python3-pymysql")
# The self-upgrade runs apt through sudo in a terminal window; the dump runs mysqldump.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sudo, gnome-terminal")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
