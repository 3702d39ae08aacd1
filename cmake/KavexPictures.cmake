include_guard(GLOBAL)

# kavex_render_svg(SVG SIZE PNG)
# The build renders SVG into the square PNG of SIZE pixels with discovery's
# picture renderer (discovery/resources/renderer).
function(kavex_render_svg svg size png)
    get_filename_component(folder ${png} DIRECTORY)
    file(RELATIVE_PATH name ${PROJECT_BINARY_DIR} ${png})
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND discovery_render_picture ${svg} ${size} ${png}
        DEPENDS discovery_render_picture ${svg}
        COMMENT "Rendering ${name} at ${size} px"
        VERBATIM)
endfunction()

# kavex_render_picture(PICTURE SIZE DRAWING)
# Renders svg/DRAWING.svg of the calling folder into
# pictures/PICTURE/SIZE.png of its build folder and appends the PNG to the
# caller's picture_pngs list for qt_add_resources.
function(kavex_render_picture picture size drawing)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/pictures/${picture}/${size}.png)
    kavex_render_svg(${CMAKE_CURRENT_SOURCE_DIR}/svg/${drawing}.svg ${size} ${png})
    set(picture_pngs ${picture_pngs} ${png} PARENT_SCOPE)
endfunction()

# kavex_install_program_icon(NAME SCALABLE_DRAWING SIZE DRAWING [SIZE DRAWING...])
# Installs a program's icon NAME into the hicolor icon theme, where menus and
# the desktop file find it: svg/SCALABLE_DRAWING.svg of the calling folder as
# the scalable icon, and a PNG of each SIZE rendered at build time from
# svg/DRAWING.svg.
function(kavex_install_program_icon name scalable)
    set(theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/svg/${scalable}.svg
        DESTINATION ${theme}/scalable/apps RENAME ${name}.svg)
    set(pngs)
    set(sizes ${ARGN})
    while(sizes)
        list(POP_FRONT sizes size drawing)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${name}.png)
        kavex_render_svg(${CMAKE_CURRENT_SOURCE_DIR}/svg/${drawing}.svg ${size} ${png})
        install(FILES ${png} DESTINATION ${theme}/${size}x${size}/apps)
        list(APPEND pngs ${png})
    endwhile()
    add_custom_target(${name}-icons ALL DEPENDS ${pngs})
endfunction()
