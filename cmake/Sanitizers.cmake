# QEL_SANITIZE applies to everything built here, so that the host stand-in, the JSON library, the module and
# the tests are all instrumented alike.
if(QEL_SANITIZE)
    add_compile_options(-fsanitize=${QEL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${QEL_SANITIZE})
endif()
