# Libraries the program binds when it loads (it cannot start without them), found beside
# the program through RPATH $ORIGIN.
foreach(bound Fieldex Domicor)
  if(TARGET ${bound})
    target_link_libraries(tl_core PUBLIC ${bound})
  endif()
endforeach()
