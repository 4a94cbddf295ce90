# Fails the host's bundling with what to do when its pinned packages are missing.
foreach(package react react-reconciler scheduler)
  if(NOT EXISTS "${HOST_DIR}/node_modules/${package}/package.json")
    message(FATAL_ERROR "The JavaScript host's package ${package} is missing: run scripts/install-deps, "
                        "which installs the versions pinned in Resources/GenericJSHost/package-lock.json.")
  endif()
endforeach()
