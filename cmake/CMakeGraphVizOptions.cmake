# What `cmake --graphviz` draws (make configure asks for it): the one graph of every target
# and its links, which scripts/check-module-includes reads, and no file per target.
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
