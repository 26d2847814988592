# Device simulators: a scale (pseudo-terminal or TCP server) and a serial
# barcode reader. Their frame encoders, load scripts and pseudo-terminal live
# in vorta_devsim, which the device tests also use.
add_library(vorta_devsim STATIC
  scale_sim/SimProtocolos.h scale_sim/SimProtocolos.cpp
  scale_sim/SimRoteiro.h scale_sim/SimRoteiro.cpp
  scale_sim/SimPty.h scale_sim/SimPty.cpp
)
target_include_directories(vorta_devsim PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/scale_sim)
target_link_libraries(vorta_devsim PUBLIC Qt6::Core)

add_executable(vorta-scale-sim scale_sim/main.cpp)
target_link_libraries(vorta-scale-sim PRIVATE vorta_devsim Qt6::Network)
set_target_properties(vorta-scale-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_executable(vorta-reader-sim reader_sim/main.cpp)
target_link_libraries(vorta-reader-sim PRIVATE vorta_devsim)
set_target_properties(vorta-reader-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The virtual label printer (TCP and/or pseudo-terminal), for the demo and
# the printing tests.
add_executable(vorta-printer-sim printer_sim/main.cpp)
target_link_libraries(vorta-printer-sim PRIVATE vorta_devsim vorta_labels_zpl Qt6::Network)
set_target_properties(vorta-printer-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
