# The web tests' local servers: Debian builds cpp-httplib as a shared library with
# TLS support, whose header calls OpenSSL itself.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib openssl)
endif()
target_link_libraries(test_web PRIVATE PkgConfig::CPP_HTTPLIB)

# The command line's network-time options.
set(WEB_APP_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
add_test(NAME web.time_url_must_be_https_or_loopback_http
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --frames 1 --time-url ftp://127.0.0.1/"
          -DEXPECT_RC=2 -DEXPECT_STDERR=--time-url: -P ${WEB_APP_CHECK})
add_test(NAME web.utc_now_unreadable_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --frames 1 --utc-now soon"
          -DEXPECT_RC=2 -DEXPECT_STDERR=--utc-now: -P ${WEB_APP_CHECK})
# A closed loopback port: the fetch ends with its error line and the game runs on.
add_test(NAME web.time_fetch_to_a_closed_port_ends_with_an_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 60 --time-url http://127.0.0.1:9/ --utc-now 2024-10-31T12:00:00Z --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_webtime"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=abc Error: " -P ${WEB_APP_CHECK})
