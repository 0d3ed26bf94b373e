# Generated packaged assets: the sound effects and the music, made by tools/soundgen and lame.

file(GLOB soundgen_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
add_executable(curveway_soundgen ${soundgen_srcs})
curveway_warnings(curveway_soundgen)

find_program(LAME_EXECUTABLE lame REQUIRED)

set(sound_dir ${CURVEWAY_ASSETS_DIR}/Sound)
set(music_wav ${CMAKE_BINARY_DIR}/generated/music.wav)
set(sound_files ${sound_dir}/click.wav ${sound_dir}/get_coin.wav ${sound_dir}/hit.wav ${sound_dir}/shoot.wav)
set(music_mp3 ${CURVEWAY_ASSETS_DIR}/Music/music.mp3)

add_custom_command(
  OUTPUT ${sound_files} ${music_wav}
  COMMAND curveway_soundgen ${sound_dir} ${music_wav}
  DEPENDS curveway_soundgen
  COMMENT "Synthesising the sounds and the music")
# The encoder's delay and padding go into the file's info frame, so gapless decoders loop it cleanly.
# The standard quality setting: the finer ones cost seconds of every build for nothing audible here.
add_custom_command(
  OUTPUT ${music_mp3}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CURVEWAY_ASSETS_DIR}/Music
  COMMAND ${LAME_EXECUTABLE} --silent --cbr -b 160 -q 5 ${music_wav} ${music_mp3}
  DEPENDS ${music_wav}
  COMMENT "Encoding the music")
add_custom_target(sounds DEPENDS ${sound_files} ${music_mp3})
add_dependencies(assets sounds)
