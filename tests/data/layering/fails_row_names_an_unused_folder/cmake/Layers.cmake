set(KOLVAR_LAYERS base record)
set(KOLVAR_USES_base "")
set(KOLVAR_USES_record base)
