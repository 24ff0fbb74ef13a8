# Run with -DMISSING=text in place of a step whose prerequisite was not found:
# it fails with the text, which says what to install.
message(FATAL_ERROR "${MISSING}")
