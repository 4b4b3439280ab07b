# Fails with a hint: the validator a packaging test runs is not installed.
message(FATAL_ERROR "${MISSING} is not installed: scripts/install-deps installs it")
