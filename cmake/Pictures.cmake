# The program's pictures, listed once. Each icon is a group of pictures of one
# drawing in several sizes ("<name>-<size>.png" in resources/); the Windows
# resources make each group an icon, numbered in this order, and name its
# pictures in the string of the same number; the Qt build compiles them all in.
set(QZ_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(QZ_ICON_PROGRAM quorvel-16.png quorvel-32.png quorvel-48.png)
set(QZ_ICON_ABOUT about-16.png about-32.png about-48.png)
set(QZ_ICON_SAVESTATE savestate-32.png)
set(QZ_PICTURES ${QZ_ICON_PROGRAM} ${QZ_ICON_ABOUT} ${QZ_ICON_SAVESTATE})

# The same lists as the Windows resource script and the C++ code write them.
string(REPLACE ";" " " QZ_ICON_PROGRAM_NAMES "${QZ_ICON_PROGRAM}")
string(REPLACE ";" " " QZ_ICON_ABOUT_NAMES "${QZ_ICON_ABOUT}")
string(REPLACE ";" " " QZ_ICON_SAVESTATE_NAMES "${QZ_ICON_SAVESTATE}")

# The pictures, compiled into a Qt program (or test, or benchmark) as resources.
# In the first format of Qt's resources, which keeps no file's modification
# time: the later ones would put the time each picture was checked out into
# the program.
function(qz_add_pictures_qt Target)
    list(TRANSFORM QZ_PICTURES PREPEND ${QZ_RESOURCES}/ OUTPUT_VARIABLE Files)
    qt_add_resources(${Target} pictures PREFIX / BASE ${QZ_RESOURCES} OPTIONS --format-version 1 FILES ${Files})
endfunction()
