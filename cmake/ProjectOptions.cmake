# One interface target carries the language level, the warnings and the Qt defines,
# so every library and test is built the same way.
add_library(durovuz_options INTERFACE)
target_compile_options(durovuz_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
target_compile_definitions(durovuz_options INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_FOREACH
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_STRICT_ITERATORS)
if(DUROVUZ_SANITIZE)
  target_compile_options(durovuz_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(durovuz_options INTERFACE -fsanitize=address,undefined)
endif()
