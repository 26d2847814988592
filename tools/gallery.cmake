# vorta-gallery: every form and dialog of the library with sample content,
# rendered offscreen into PNG files ("vorta-gallery [DIR]", default
# ./gallery). No database: the shots fill in-memory datasets. Each subsystem
# registers its shots in a source file of tools/gallery/ (see Galeria.h) and
# links its library here.
file(GLOB vorta_galeria_fontes CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/gallery/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gallery/*.h)
add_executable(vorta-gallery ${vorta_galeria_fontes})
target_include_directories(vorta-gallery PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gallery)
target_link_libraries(vorta-gallery PRIVATE vorta_framework vorta_host_erro)
set_target_properties(vorta-gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_link_libraries(vorta-gallery PRIVATE vorta_production_entry vorta_labels vorta_weighing vorta_devsim)
# The demo's label layouts, drawn as pictures (see gallery/fotos_etiquetas.cpp).
target_link_libraries(vorta-gallery PRIVATE vorta_labels_zpl)
target_compile_definitions(vorta-gallery PRIVATE VORTA_DEMO_ETIQUETAS="${PROJECT_SOURCE_DIR}/db/demo/390_etiquetas.sql")
