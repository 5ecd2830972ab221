# The web tests' local servers: Debian builds cpp-httplib as a shared library with
# TLS support, whose header calls OpenSSL itself.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib openssl)
target_link_libraries(test_web PRIVATE PkgConfig::CPP_HTTPLIB)
