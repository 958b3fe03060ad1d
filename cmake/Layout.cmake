# The install layout. Debian keeps games in /usr/games and their data in /usr/share/games;
# "bin" and "share/brimvelder" work as well, since the game looks for its folder both ways
# beside its executable.
include(GNUInstallDirs)
set(BRV_INSTALL_BINDIR games CACHE STRING "Where an install puts the game's executable, below the prefix")
set(BRV_INSTALL_GAMEDIR share/games/brimvelder CACHE STRING "Where an install puts the game folder, below the prefix")
# The application's id on the desktop: the name of its desktop entry, icon and metainfo.
set(BRV_APP_ID org.brimvelder.Brimvelder)
set(BRV_HOMEPAGE "https://brimvelder.org/" CACHE STRING "The game's home page, named by the package and the metainfo")
if(IS_ABSOLUTE "${BRV_INSTALL_GAMEDIR}")
  set(BRV_INSTALL_FULL_GAMEDIR "${BRV_INSTALL_GAMEDIR}")
else()
  set(BRV_INSTALL_FULL_GAMEDIR "${CMAKE_INSTALL_PREFIX}/${BRV_INSTALL_GAMEDIR}")
endif()
