# The phone's page and the join window, included by this folder's CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Network)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRCODEGEN REQUIRED IMPORTED_TARGET qrcodegencpp)

target_sources(zorvandel_phones PRIVATE
  join/JoinWindow.cpp join/JoinWindow.h
  join/PhoneAddresses.cpp join/PhoneAddresses.h
  join/QrImage.cpp join/QrImage.h
)
# The page is served from the resources at :/phones/. Added to the target rather than compiled
# from a .qrc, so that Qt links the resource's object into every program that links the library:
# a static library's rcc object is otherwise dropped, since nothing refers to it by name.
qt_add_resources(zorvandel_phones phones_page
  PREFIX /phones
  BASE page
  FILES page/phone.html page/phone.css page/phone.js
)
target_link_libraries(zorvandel_phones PUBLIC Qt6::Network PRIVATE PkgConfig::QRCODEGEN)
