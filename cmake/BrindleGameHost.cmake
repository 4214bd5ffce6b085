# brindle_game_host(TARGET) gives a test program that links Brindle's screens a blank game image of its
# own: made by a constructor of the program's own objects, which come ahead of Brindle's libraries on
# the link line and so run first among the constructors of priority 101, and exported as the host's
# image base for Brindle's capture of gameBase.
function(brindle_game_host target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/startup/host_image.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/startup/game_image.cpp)
  target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=hostImageBase)
endfunction()
