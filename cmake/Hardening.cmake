# The usual hardening of a Debian program: position-independent, read-only
# relocations bound at start, checked buffers, guarded stacks. Each flag only
# where the build's own flags (a distribution's, from CFLAGS, CXXFLAGS and
# LDFLAGS) do not already bring it or its own choice of it.
if(WIN32 OR QZ_SANITIZE OR QZ_FUZZ)
    return()
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

function(qz_compile_option_unless Given Option)
    if(NOT " ${CMAKE_CXX_FLAGS} " MATCHES "${Given}")
        add_compile_options(${Option})
    endif()
endfunction()
qz_compile_option_unless("-f(no-)?stack-protector" -fstack-protector-strong)
qz_compile_option_unless("-f(no-)?stack-clash-protection" -fstack-clash-protection)
qz_compile_option_unless("_FORTIFY_SOURCE" $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)

set(QZ_LINKING "${CMAKE_EXE_LINKER_FLAGS}")
if(NOT " ${QZ_LINKING} " MATCHES "-(no-)?pie ")
    add_link_options(-pie)
endif()
if(NOT QZ_LINKING MATCHES "-z,(no)?relro")
    add_link_options(-Wl,-z,relro)
endif()
if(NOT QZ_LINKING MATCHES "-z,(now|lazy)")
    add_link_options(-Wl,-z,now)
endif()
