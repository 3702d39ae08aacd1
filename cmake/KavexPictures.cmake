include_guard(GLOBAL)

# kavex_render_picture(PICTURE SIZE DRAWING)
# Renders svg/DRAWING.svg of the calling folder into
# pictures/PICTURE/SIZE.png of its build folder, with discovery's picture
# renderer (discovery/resources/renderer), and appends the PNG to the
# caller's picture_pngs list for qt_add_resources.
function(kavex_render_picture picture size drawing)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/pictures/${picture})
    set(png ${folder}/${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND discovery_render_picture ${CMAKE_CURRENT_SOURCE_DIR}/svg/${drawing}.svg ${size} ${png}
        DEPENDS discovery_render_picture svg/${drawing}.svg
        COMMENT "Rendering ${picture} at ${size} px"
        VERBATIM)
    set(picture_pngs ${picture_pngs} ${png} PARENT_SCOPE)
endfunction()
