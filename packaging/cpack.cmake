# The Debian package: velmora_<version>_<arch>.deb, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora development team")
set(CPACK_PACKAGE_CONTACT "Velmora development team <velmora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for options on futures: values, greeks, strategies, positions")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora prices European options on a futures contract with the Black model.
For the futures price, the risk-free rate, the volatility, a grid of strikes
and one of the next five quarterly expiries it lists the fair values of calls
and puts and their delta, gamma, theta, vega and rho at every strike.

For a market outlook it proposes option strategies, builds the chosen one on
the strike grid, lets the user shift, widen and edit it, and draws its profit
against the futures price at a chosen date. A resizable position window holds
a trader's book: legs on any of the five expiries, futures legs, a futures
price per expiry, the profit at several dates, a table of dates by prices and
the greeks over price, with American values by Whaley's approximation or a
binomial tree. The interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them; the chart's
# label face (Courier New) resolves to Liberation Mono. The position window's exports draw SVG
# with Qt SVG and print with Qt Print Support (its CUPS plugin loaded at run time): both are
# declared, so that the package does not hang on which of their calls the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6printsupport6")
# Qt's own texts in the position window's file and print dialogs are Russian with Qt's
# translations, English without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
