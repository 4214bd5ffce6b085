# Writes the game's default settings.json at SETTINGS unless the file is already there.
if(NOT EXISTS ${SETTINGS})
  file(WRITE ${SETTINGS} "{\n  \"fullscreen\": false,\n  \"music\": 60,\n  \"playerName\": \"Player\",\n  \"volume\": 80,\n  \"vsync\": true\n}\n")
endif()
