# The layers of src/, lowest first, and for each folder the folders beneath it that its code
# includes (its own folder is always allowed). This one list gives both the include check
# (tests/CheckLayers.cmake) and the link lists of the folders' libraries (kolvar_layer in
# cmake/Kolvar.cmake): kolvar_<folder> links kolvar_<used> for each folder it uses, and
# kolvar_<folder>_ui links the ui/ libraries of the used folders that have one. A row names
# only what the folder's code includes, so a new include across folders is a deliberate change
# of its row. Read in script mode too: plain set() only.
set(KOLVAR_LAYERS base db record shell uikit engdata options engine entry picturelib sheets orders tabulo
    app/kolvar app/tabulo)

set(KOLVAR_USES_base "")
set(KOLVAR_USES_db base)
set(KOLVAR_USES_record base)
set(KOLVAR_USES_shell base record)
set(KOLVAR_USES_uikit base shell)
set(KOLVAR_USES_engdata base db record shell uikit)
set(KOLVAR_USES_options base db record shell uikit engdata)
set(KOLVAR_USES_engine base record shell engdata)
set(KOLVAR_USES_entry base db record shell uikit engdata)
set(KOLVAR_USES_picturelib base)
set(KOLVAR_USES_sheets base db record shell uikit engdata entry picturelib)
set(KOLVAR_USES_orders base db shell uikit engdata)
set(KOLVAR_USES_tabulo base db shell uikit engdata)
set(KOLVAR_USES_app_kolvar base record shell uikit engdata options engine entry sheets orders)
set(KOLVAR_USES_app_tabulo shell uikit tabulo)
