# Links with LLVM's lld when the compiler can use it (gcc and clang both
# take -fuse-ld=lld). The suite links some two hundred test programs
# against the same static libraries; lld does each of those links in a
# fraction of the time of the system's default linker, which on a two-core
# machine is minutes of the build. LUMORA_LLD=OFF keeps the default linker.
option(LUMORA_LLD "Link with lld where the compiler can use it" ON)
if(LUMORA_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld LUMORA_HAVE_LLD)
  if(LUMORA_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld not found: linking with the default linker")
  endif()
endif()
