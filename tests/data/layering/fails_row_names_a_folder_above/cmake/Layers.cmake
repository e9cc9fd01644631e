# A table whose engine row names entry, a folder above it: the table itself is refused, though
# the one include of the tree follows it.
set(KOLVAR_LAYERS base engine entry)
set(KOLVAR_USES_base "")
set(KOLVAR_USES_engine base entry)
set(KOLVAR_USES_entry base engine)
