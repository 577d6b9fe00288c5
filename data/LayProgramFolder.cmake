# cmake -DSOURCE=<data folder> -DDESTINATION=<program folder> -P LayProgramFolder.cmake
foreach(folder Beeld Data Geluid)
    file(MAKE_DIRECTORY ${DESTINATION}/${folder})
    file(GLOB files RELATIVE ${SOURCE}/${folder} ${SOURCE}/${folder}/*)
    foreach(name IN LISTS files)
        set(target ${DESTINATION}/${folder}/${name})
        # The players' scores live in the laid-down score file.
        if(folder STREQUAL "Data" AND name STREQUAL "scores1.dat" AND EXISTS ${target})
            continue()
        endif()
        file(COPY ${SOURCE}/${folder}/${name} DESTINATION ${DESTINATION}/${folder})
    endforeach()
endforeach()
