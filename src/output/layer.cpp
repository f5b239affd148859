// Layer placeholder.
