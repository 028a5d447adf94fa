# The Debian package, made with `cpack -G DEB` in a build folder. Its library dependencies come from
# dpkg-shlibdeps (package dpkg-dev); the layout font is a dependency no library reveals.

set(CPACK_PACKAGE_NAME qlvcode)
set(CPACK_PACKAGE_VENDOR "The QLV Code developers")
set(CPACK_PACKAGE_CONTACT "The QLV Code developers <qlvcode@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian's synopsis is a short phrase, not a sentence.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "encoder and decoder for the QLV Code 1.6 fan code")
# Debian shows the lines as they are: keep them under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
The QLV Code is a one-line self-description in which a fan of
“Quest for the Lantern Vale” rates himself or herself in 22 categories.
A question wizard builds the code page by page and puts it on the
clipboard; a decoder turns any pasted code back into readable English
or Russian. The command-line tool qlvcode-cli decodes, checks and
composes codes for scripts.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY qlvcode)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the windows are laid out for Liberation Sans, and Qt's own
# texts (context menus, standard buttons) come in Russian from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# Neither Liberation nor DejaVu has the pictures of control characters (U+2400 to U+2421) that the
# decoder's messages show for a quoted control; FreeFont has them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf")

include(CPack)
