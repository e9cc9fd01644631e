# A picture library whose symbol table claims more data than the object holds: the reader must
# not believe the size. Row 101 lies inside the claimed size but far beyond the real data.
    .section .note.GNU-stack,"",@progbits
    .section .rodata
    .p2align 4
    .globl klv_data
    .type klv_data, @object
klv_data:
    .ascii "OK-1"
    .size klv_data, 4000000
    .p2align 2
    .globl klv_table
    .type klv_table, @object
klv_table:
    .long 101, 0, 4, 1000000, 2000000
    .size klv_table, . - klv_table
